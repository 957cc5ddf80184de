/*
 * Exposes keyframe clips, their states and the animation component to Lua, all in the Engine
 * module. The strings are the names that scripts use, so changing one breaks the scripts that call
 * it, whatever the C++ member is called.
 */
#include "app/bindings/Areas.h"
#include "engine/animation/KeyframeAnimation.h"
#include "engine/scene/Transform.h"

namespace dischost {

void BindAnimation(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    engine.Enum<PlayMode>("PlayMode");

    engine.Class<KeyframeClip, Asset>("KeyframeClip")
        .Lazy()
        .Constructor<std::string_view>("text")
        .ReadOnly("length", &KeyframeClip::length)
        .ReadOnly("playMode", &KeyframeClip::playMode)
        .Method("Sample(root, time)", &KeyframeClip::Sample);

    engine.Class<KeyframeState, Object>("KeyframeState")
        .Lazy()
        .Field("speed", &KeyframeState::speed)
        .Field("time", &KeyframeState::time)
        .Field("playMode", &KeyframeState::playMode)
        .ReadOnly("length", &KeyframeState::length)
        .ReadOnly("clip", &KeyframeState::clip);

    // Lets scripts leave out the state name in AddClip, GetState and Play. The method IsPlaying
    // has no such default and needs the name; it is distinct from the property isPlaying, as Lua
    // tells upper from lower case. The braces matter: with parentheses in their place this line
    // would declare a function.
    const Defaults unnamed(std::string{});
    engine.Class<KeyframeAnimation, Component>("KeyframeAnimation")
        .Lazy()
        .Field("playOnEnable", &KeyframeAnimation::playOnEnable)
        .ReadOnly("states", &KeyframeAnimation::states)
        .ReadOnly("isPlaying", &KeyframeAnimation::isPlaying)
        .Method("AddClip(clip, stateName)", &KeyframeAnimation::AddClip, unnamed)
        .Method("GetState(stateName)", &KeyframeAnimation::GetState, unnamed)
        .Method("Play(stateName)", &KeyframeAnimation::Play, unnamed)
        .Method("Stop()", &KeyframeAnimation::Stop)
        .Method("IsPlaying(stateName)", &KeyframeAnimation::IsPlaying);
}

} // namespace dischost
