/*
 * Drives media features of the engine from Lua snippets and checks them with Lua asserts or from
 * C++ through Eval, LuaError and the log. Frames moves time on between snippets, so what one call
 * starts is looked at in a later one. Values needed later stay in Lua globals, since locals end
 * with their snippet.
 */
#include "engine/audio/AudioSource.h"
#include "support/Wav.h"
#include "support/script/ScriptTest.h"

namespace dischost {
namespace {

using MediaBindings = ScriptTest;

TEST_F(MediaBindings, AScriptSeesTheInputThatItInjects)
{
    // The text and the key show after the first Frames, the touch only after the second, so
    // touchCount is still 0 in between. The 2 given to Click comes back as fingerId, while
    // GetTouch takes an index from 0.
    Lua(R"(Input = Engine.Input
           Input.TypeText("hé")
           Input.TapKey(Engine.Key.Escape)
           Input.Click(Vector2.New(30, 40), 2))");
    Frames();
    Lua(R"(assert(Input.typedText == "hé" and Input.GetKeyDown(Engine.Key.Escape) and Input.touchCount == 0))");
    Frames();
    Lua(R"(local touch = Input.GetTouch(0)
           assert(touch.fingerId == 2 and touch.phase == Engine.TouchPhase.Began)
           assert(Input.GetMouseButtonDown(0) and Input.mousePosition.y == 40))");
    EXPECT_THAT(LuaError("Input.GetTouch(1)"), HasSubstr("none at 1"));
}

TEST_F(MediaBindings, TweensOfEachKindChainAndCallBack)
{
    // Two loops of 0.1 seconds fit into the three frames of 0.1. The second incremental loop
    // starts where the first ended, so box goes from 0 to 1 to 2.
    Lua(R"(local Tweens = Engine.Tweens
           box, paint, seen = Engine.SceneObject.New("box").transform, Engine.Material.New("Unlit"), {}
           Tweens.Value(function(v) seen.number = v end, 0, 3, 0.1)
           Tweens.Value(function(v) seen.z = v.z end, Vector3.New(0, 0, 0), Vector3.New(1, 2, 5), 0.1)
           Tweens.Value(function(v) seen.y = v.y end, Vector2.New(0, 0), Vector2.New(1, 7), 0.1)
           Tweens.Fade(paint, 0.25, 0.1)
           image = Engine.SceneObject.New("image"):AddComponent(Engine.Image)
           Tweens.Tint(image, Color.New(0, 1, 0), 0.1)
           Tweens.Move(box, Vector3.New(1, 0, 0), 0.1):SetEase(Engine.Ease.InOutBack)
             :SetLoops(2, Engine.LoopType.Incremental):OnComplete(function() error("at the end") end))");
    Frames(3, 0.1);
    Lua("assert(seen.number == 3 and seen.z == 5 and seen.y == 7 and box.position.x == 2 and paint.color.a == 0.25)");
    Lua("assert(image.color.r == 0 and image.color.g == 1)");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("at the end"));
    EXPECT_THAT(LuaError("Engine.Tweens.After(0 / 0)"), HasSubstr("not finite"));
}

TEST_F(MediaBindings, SoundsAndKeyframesPlayToTheirEnd)
{
    // At speed -4 the clip starts from its end, time 1. A frame of 0.125 seconds takes off 0.5,
    // halfway between 4 and 8, so x is 6; the next 0.25 takes it past the start.
    Lua(R"(door = Engine.SceneObject.New("door")
           speaker = door:AddComponent(Engine.AudioSource)
           animation = door:AddComponent(require "Engine.KeyframeAnimation")
           local clip = require("Engine.KeyframeClip").New('{"tracks": [{"keys": [[0, 4], [1, 8]]}]}')
           animation:AddClip(clip, "open").speed = -4
           assert(animation:Play() and animation.states[1].time == 1))");
    Eval<AudioSource*>("speaker")->clip = std::make_shared<AudioClip>(WavFile(11025, 0));
    Lua("speaker:Play()");
    Frames(1, 0.125);
    Lua("assert(speaker.isPlaying and door.transform.position.x == 6)");
    Frames(1, 0.25);
    Lua("assert(not speaker.isPlaying and not animation.isPlaying)");
}

TEST_F(MediaBindings, LinesAndParticlesAreReadAndWritten)
{
    // SetPosition counts from 0 and the Lua list from 1. With emissionRate 0 the particles come
    // from Emit alone: 3 emitted, one left without lifetime, 2 after a frame.
    Lua(R"(local effect = Engine.SceneObject.New("effect")
           local line, gradient = effect:AddComponent(Engine.LineRenderer), Engine.ColorGradient.New()
           gradient.alphaKeys = {Engine.GradientAlphaKey.New(1, 0), Engine.GradientAlphaKey.New(0.5, 1)}
           line.colorGradient, line.positionCount = gradient, 2
           line:SetPosition(1, Vector3.New(0, 0, 9))
           assert(line.endColor.a == 0.5 and line.positions[2].z == 9)

           sparks = effect:AddComponent(Engine.ParticleSystem)
           sparks.emissionRate, sparks.startLifetime, sparks.shape = 0, {2, 3}, Engine.EmitterShape.Sphere
           sparks:Emit(3)
           local particles = sparks:GetParticles()
           assert(particles[3].startLifetime >= 2 and sparks.startLifetime[2] == 3)
           particles[1].remainingLifetime = 0
           sparks:SetParticles(particles))");
    Frames();
    EXPECT_EQ(Eval<int>("sparks.particleCount"), 2);
}

} // namespace
} // namespace dischost
