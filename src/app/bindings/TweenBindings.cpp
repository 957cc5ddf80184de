/*
 * Gives scripts the tween engine: the Tween handle with its settings, callbacks and playback
 * controls, and the static Tweens table whose functions start tweens. Most of those functions are
 * native ones bound directly. Fading and tinting are assembled here from a getter and a setter of
 * the target, which Tweens::Property drives towards the end value. Several functions share one
 * name, and the arguments decide which of them runs.
 */
#include "app/bindings/Areas.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Graphic.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace dischost {
namespace {

/// `Tweens.Tint` and `Tweens.Fade` for a class with `color` and `SetColor`.
template <class T>
void BindColorTweens(ClassBinder<void>& tweens)
{
    // SetColor is picked by its parameter type, because an overloaded member has no single address
    // that could be passed as it is.
    tweens.Function("Tint(target, to, duration)", [](T& target, Color to, float duration) {
        return Tweens::Property(target, &T::color, Pick<Color>(&T::SetColor), to, duration);
    });
    // There is no member for alpha alone, so the tween is given its own getter and setter. The
    // setter reads the color afresh at each step and replaces just the alpha: (1, 0.5, 0, 1) at
    // alpha 0.25 becomes (1, 0.5, 0, 0.25). A change made to red, green or blue during the fade is
    // therefore kept.
    tweens.Function("Fade(target, to, duration)", [](T& target, float to, float duration) {
        const auto get = [](T& object) { return object.color().a; };
        const auto set = [](T& object, float alpha) {
            Color color = object.color();
            color.a = alpha;
            object.SetColor(color);
        };
        return Tweens::Property(target, get, set, to, duration);
    });
}

// A group has an alpha of its own, so unlike a color it needs no read, change and write back.
std::shared_ptr<Tween> FadeGroup(CanvasGroup& group, float to, float duration)
{
    return Tweens::Property(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, to, duration);
}

// Fading a sound moves its volume, under the same script name as the visual fades.
std::shared_ptr<Tween> FadeSound(AudioSource& source, float to, float duration)
{
    return Tweens::Property(source, &AudioSource::volume, &AudioSource::SetVolume, to, duration);
}

} // namespace

void BindTweens(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    engine.Enum<Ease>("Ease");
    engine.Enum<LoopType>("LoopType");

    // Omitted arguments take the defaults given here: SetLoops(3) uses LoopType::Restart,
    // SetUnscaled() switches the setting on, and Kill() passes false for `complete`.
    engine.Class<Tween, Object>("Tween")
        .Method("SetEase(ease)", &Tween::SetEase)
        .Method("SetDelay(seconds)", &Tween::SetDelay)
        .Method("SetLoops(count, type)", &Tween::SetLoops, Defaults(LoopType::Restart))
        .Method("SetUnscaled(unscaled)", &Tween::SetUnscaled, Defaults(true))
        .Method("SetAutoKill(autoKill)", &Tween::SetAutoKill)
        .Method("SetTarget(target)", &Tween::SetTarget)
        .Method("OnStart(callback)", &Tween::OnStart)
        .Method("OnUpdate(callback)", &Tween::OnUpdate)
        .Method("OnLoop(callback)", &Tween::OnLoop)
        .Method("OnComplete(callback)", &Tween::OnComplete)
        .Method("OnKill(callback)", &Tween::OnKill)
        .Method("Play()", &Tween::Play)
        .Method("PlayBackwards()", &Tween::PlayBackwards)
        .Method("Pause()", &Tween::Pause)
        .Method("Restart()", &Tween::Restart)
        .Method("Complete()", &Tween::Complete)
        .Method("Kill(complete)", &Tween::Kill, Defaults(false))
        .Method("IsAlive()", &Tween::IsAlive)
        .Method("IsPlaying()", &Tween::IsPlaying)
        .Method("IsComplete()", &Tween::IsComplete)
        .ReadOnly("duration", &Tween::duration)
        .ReadOnly("elapsed", &Tween::elapsed);

    // A plain table with x, y and z would pass for a shorter vector too, so the longest comes first.
    ClassBinder<void> tweens = engine.Static("Tweens");
    // With the order reversed, {x = 1, y = 2, z = 3} would match Vec2 and lose its z; with Vec3
    // ahead of Vec2 all three numbers arrive. A new overload of Value has to keep to this order.
    // The Fade overloads have no such need, because their targets are of different classes.
    tweens.Function("Value(set, from, to, duration)", &Tweens::Value<float>)
        .Function("Value(set, from, to, duration)", &Tweens::Value<Color>)
        .Function("Value(set, from, to, duration)", &Tweens::Value<Vec4>)
        .Function("Value(set, from, to, duration)", &Tweens::Value<Vec3>)
        .Function("Value(set, from, to, duration)", &Tweens::Value<Vec2>)
        .Function("After(seconds, callback)", &Tweens::After, Defaults(nullptr))
        .Function("Move(transform, to, duration)", &Tweens::Move)
        .Function("MoveLocal(transform, to, duration)", &Tweens::MoveLocal)
        .Function("MoveAnchored(transform, to, duration)", &Tweens::MoveAnchored)
        .Function("Resize(transform, sizeDelta, duration)", &Tweens::Resize)
        .Function("Scale(transform, to, duration)", &Tweens::Scale)
        .Function("Rotate(transform, to, duration)", &Tweens::Rotate)
        .Function("RotateLocal(transform, to, duration)", &Tweens::RotateLocal)
        .Function("Spin(transform, degrees, duration)", &Tweens::Spin)
        .Function("Fade(group, to, duration)", &FadeGroup)
        .Function("Fade(source, to, duration)", &FadeSound)
        .Function("Kill(target, complete)", &Tweens::Kill, Defaults(false))
        .Function("KillAll()", &Tweens::KillAll)
        .Function("Eased(ease, t)", &Eased)
        .StaticReadOnly("aliveCount", &Tweens::AliveCount);
    // These calls add to the table opened above, which is why the binder is passed by reference.
    // Together they give Tint two overloads and bring Fade to four, for a group, a sound, a
    // graphic and a material.
    BindColorTweens<Graphic>(tweens);
    BindColorTweens<Material>(tweens);
}

} // namespace dischost
