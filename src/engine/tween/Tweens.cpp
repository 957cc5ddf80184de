#include "engine/tween/Tweens.h"

#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace dischost::Tweens {
namespace {

struct Running {
    std::vector<std::shared_ptr<Tween>> tweens;

    /// Visits those that are there now. The visit may add more.
    template <class Visit>
    void ForEach(Visit visit)
    {
        for (std::size_t i = 0, count = tweens.size(); i < count; ++i)
            visit(*tweens[i]);
    }

    void OnScopeEnd() { DropAll(); }
};

/// `turn` gives the rotation at a fraction of the way from the one that the tween begins with.
template <class Turn>
std::shared_ptr<Tween> TurnBy(Transform& transform, Quat (Transform::*get)() const, void (Transform::*set)(Quat),
                              float duration, Turn turn)
{
    const Handle<Transform> handle = transform;
    auto tween = Start(duration, [=]() -> Tween::Apply {
        return [=, from = (*handle.*get)()](float fraction) { (*handle.*set)(turn(from, fraction)); };
    });
    tween->SetTarget(transform);
    return tween;
}

auto Toward(Vec3 degrees)
{
    return [to = FromEuler(degrees)](Quat from, float fraction) { return glm::slerp(from, to, fraction); };
}

} // namespace

std::shared_ptr<Tween> Start(float duration, Tween::Begin begin)
{
    return Global<Running>().tweens.emplace_back(std::make_shared<Tween>(duration, std::move(begin)));
}

void Update()
{
    const Clock& clock = Global<Clock>();
    Running& running = Global<Running>();
    running.ForEach([&](Tween& tween) { tween.Advance(clock.deltaTime(), clock.unscaledDeltaTime()); });
    std::erase_if(running.tweens, [](const auto& tween) { return !tween->IsAlive(); });
}

int Kill(const Object& target, bool complete)
{
    int count = 0;
    Global<Running>().ForEach([&](Tween& tween) {
        if (tween.IsAlive() && tween.HasTarget(target)) {
            ++count;
            tween.Kill(complete);
        }
    });
    return count;
}

void KillAll()
{
    Global<Running>().ForEach([](Tween& tween) { tween.Kill(); });
}

void DropAll()
{
    Global<Running>().ForEach([](Tween& tween) { tween.OnKill(nullptr).Kill(); });
}

int AliveCount()
{
    return static_cast<int>(std::ranges::count_if(Global<Running>().tweens, &Tween::IsAlive));
}

std::shared_ptr<Tween> After(float seconds, Tween::Callback callback)
{
    auto tween = Start(seconds, [] { return Tween::Apply(); });
    tween->OnComplete(std::move(callback));
    return tween;
}

std::shared_ptr<Tween> Move(Transform& transform, Vec3 to, float duration)
{
    return Property(transform, &Transform::position, &Transform::SetPosition, to, duration);
}

std::shared_ptr<Tween> MoveLocal(Transform& transform, Vec3 to, float duration)
{
    return Property(transform, &Transform::localPosition, &Transform::SetLocalPosition, to, duration);
}

std::shared_ptr<Tween> MoveAnchored(Transform& transform, Vec2 to, float duration)
{
    return Property(transform.MakeRect(), &Transform::anchoredPosition, &Transform::SetAnchoredPosition, to, duration);
}

std::shared_ptr<Tween> Resize(Transform& transform, Vec2 sizeDelta, float duration)
{
    return Property(transform.MakeRect(), &Transform::sizeDelta, &Transform::SetSizeDelta, sizeDelta, duration);
}

std::shared_ptr<Tween> Scale(Transform& transform, Vec3 to, float duration)
{
    return Property(transform, &Transform::localScale, &Transform::SetLocalScale, to, duration);
}

std::shared_ptr<Tween> Rotate(Transform& transform, Vec3 to, float duration)
{
    return TurnBy(transform, &Transform::rotation, &Transform::SetRotation, duration, Toward(to));
}

std::shared_ptr<Tween> RotateLocal(Transform& transform, Vec3 to, float duration)
{
    return TurnBy(transform, &Transform::localRotation, &Transform::SetLocalRotation, duration, Toward(to));
}

std::shared_ptr<Tween> Spin(Transform& transform, Vec3 degrees, float duration)
{
    return TurnBy(transform, &Transform::localRotation, &Transform::SetLocalRotation, duration,
                  [degrees](Quat from, float fraction) { return from * FromEuler(degrees * fraction); });
}

} // namespace dischost::Tweens
