#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <type_traits>

namespace dischost {
class Transform;
}

/// Starts tweens and drives them. Durations are in seconds.
namespace dischost::Tweens {

std::shared_ptr<Tween> Start(float duration, Tween::Begin begin);

/// Once a frame. Tweens that are started meanwhile wait for the next.
void Update();

/// Kills the tweens of `target`, and says how many there were.
int Kill(const Object& target, bool complete = false);
void KillAll();
/// The same without their `OnKill`, for when those who would hear of it are gone.
void DropAll();
int AliveCount();

/// Hands `set` the values from `from` to `to`: numbers, vectors or colours.
template <class T>
Tween::Apply Between(T from, T to, std::function<void(T)> set)
{
    // In this form both ends are hit exactly.
    return [=](float fraction) {
        if (set)
            set(from * (1 - fraction) + to * fraction);
    };
}

template <class T>
std::shared_ptr<Tween> Value(std::type_identity_t<std::function<void(T)>> set, T from, T to, float duration)
{
    return Start(duration, [=] { return Between(from, to, set); });
}

/// Takes a property of `target` from what it is when the tween begins to `to`. `get` and `set` are member functions,
/// or functions that take the target first.
template <class Target, class Get, class Set, class T>
std::shared_ptr<Tween> Property(Target& target, Get get, Set set, T to, float duration)
{
    const Handle<Target> handle = target;
    auto tween = Start(duration, [=] {
        return Between<T>(std::invoke(get, *handle), to, [=](T value) { std::invoke(set, *handle, value); });
    });
    tween->SetTarget(target);
    return tween;
}

/// Calls `callback` when the time is up.
std::shared_ptr<Tween> After(float seconds, Tween::Callback callback);

std::shared_ptr<Tween> Move(Transform& transform, Vec3 to, float duration);
std::shared_ptr<Tween> MoveLocal(Transform& transform, Vec3 to, float duration);
std::shared_ptr<Tween> MoveAnchored(Transform& transform, Vec2 to, float duration);
std::shared_ptr<Tween> Resize(Transform& transform, Vec2 sizeDelta, float duration);
std::shared_ptr<Tween> Scale(Transform& transform, Vec3 to, float duration);
/// These two take the shortest way to Euler angles, in degrees.
std::shared_ptr<Tween> Rotate(Transform& transform, Vec3 to, float duration);
std::shared_ptr<Tween> RotateLocal(Transform& transform, Vec3 to, float duration);
/// Turns about its own axes by any number of degrees, whole turns too.
std::shared_ptr<Tween> Spin(Transform& transform, Vec3 degrees, float duration);

} // namespace dischost::Tweens
