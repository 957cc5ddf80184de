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
    tweens.Function("Tint", [](T& target, Color to, float duration) {
        return Tweens::Property(target, &T::color, Pick<Color>(&T::SetColor), to, duration);
    });
    tweens.Function("Fade", [](T& target, float to, float duration) {
        const auto get = [](T& object) { return object.color().a; };
        const auto set = [](T& object, float alpha) {
            Color color = object.color();
            color.a = alpha;
            object.SetColor(color);
        };
        return Tweens::Property(target, get, set, to, duration);
    });
}

std::shared_ptr<Tween> FadeGroup(CanvasGroup& group, float to, float duration)
{
    return Tweens::Property(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, to, duration);
}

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

    engine.Class<Tween, Object>("Tween")
        .Method("SetEase", &Tween::SetEase)
        .Method("SetDelay", &Tween::SetDelay)
        .Method("SetLoops", &Tween::SetLoops, Defaults(LoopType::Restart))
        .Method("SetUnscaled", &Tween::SetUnscaled, Defaults(true))
        .Method("SetAutoKill", &Tween::SetAutoKill)
        .Method("SetTarget", &Tween::SetTarget)
        .Method("OnStart", &Tween::OnStart)
        .Method("OnUpdate", &Tween::OnUpdate)
        .Method("OnLoop", &Tween::OnLoop)
        .Method("OnComplete", &Tween::OnComplete)
        .Method("OnKill", &Tween::OnKill)
        .Method("Play", &Tween::Play)
        .Method("PlayBackwards", &Tween::PlayBackwards)
        .Method("Pause", &Tween::Pause)
        .Method("Restart", &Tween::Restart)
        .Method("Complete", &Tween::Complete)
        .Method("Kill", &Tween::Kill, Defaults(false))
        .Method("IsAlive", &Tween::IsAlive)
        .Method("IsPlaying", &Tween::IsPlaying)
        .Method("IsComplete", &Tween::IsComplete)
        .ReadOnly("duration", &Tween::duration)
        .ReadOnly("elapsed", &Tween::elapsed);

    // A plain table with x, y and z would pass for a shorter vector too, so the longest comes first.
    ClassBinder<void> tweens = engine.Static("Tweens");
    tweens.Function("Value", &Tweens::Value<float>)
        .Function("Value", &Tweens::Value<Color>)
        .Function("Value", &Tweens::Value<Vec4>)
        .Function("Value", &Tweens::Value<Vec3>)
        .Function("Value", &Tweens::Value<Vec2>)
        .Function("After", &Tweens::After)
        .Function("Move", &Tweens::Move)
        .Function("MoveLocal", &Tweens::MoveLocal)
        .Function("MoveAnchored", &Tweens::MoveAnchored)
        .Function("Resize", &Tweens::Resize)
        .Function("Scale", &Tweens::Scale)
        .Function("Rotate", &Tweens::Rotate)
        .Function("RotateLocal", &Tweens::RotateLocal)
        .Function("Spin", &Tweens::Spin)
        .Function("Fade", &FadeGroup)
        .Function("Fade", &FadeSound)
        .Function("Kill", &Tweens::Kill, Defaults(false))
        .Function("KillAll", &Tweens::KillAll)
        .Function("Eased", &Eased)
        .StaticReadOnly("aliveCount", &Tweens::AliveCount);
    BindColorTweens<Graphic>(tweens);
    BindColorTweens<Material>(tweens);
}

} // namespace dischost
