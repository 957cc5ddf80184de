/*
 * Moves each coin through two phases, timed from Play. Up to `freeTime` it scatters between two
 * local positions while it grows; after that it follows a curve in world space to the target.
 * OnLateUpdate drives both phases and calls Arrive once `startLifetime` has passed.
 */
#include "ui/NewParticleMove.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/render/MeshRenderer.h"

namespace dischost {
namespace {

constexpr float kSmallestScale = 8;
constexpr float kFullScale = 40;
constexpr float kDegreesPerFrame = 10;

} // namespace

void NewParticleMove::Play(Vec3 startPos, Vec3 endPos, Callback callBack)
{
    Begin(startPos, endPos, 1, std::move(callBack));
    startTime = Global<Clock>().time();
    targetPos = endPos;
    canStartMove = false;
    fliers_.clear();
    for (std::size_t i = 0; i < Coins.size(); ++i) {
        Transform* coin = Coins[i].get();
        if (!coin)
            continue;
        if (auto* renderer = coin->sceneObject().GetComponent<MeshRenderer>())
            renderer->sortingOrder = order;
        // The index counts places in `Coins`, so an empty place still uses up one of `count`. The
        // list of particle systems is public and may be shorter, hence the bounds check.
        if (static_cast<int>(i) < count)
            AddFlier(*coin, i < particleSys.size() ? particleSys[i] : nullptr);
        else
            coin->sceneObject().SetActive(false);
    }
}

void NewParticleMove::Declare(Fields& fields)
{
    fields("startLifetime", startLifetime);
    fields("speed", speed);
    fields("BezierParam", BezierParam);
    fields("freeTime", freeTime);
    fields("count", count);
    fields("duration", duration);
    fields("order", order);
}

void NewParticleMove::OnCreate()
{
    Coins.assign(transform().children().begin(), transform().children().end());
    particleSys.clear();
    // Adds an entry even for a child without a particle system, so that both lists keep the same
    // indices.
    for (const Handle<Transform>& coin : Coins)
        if (const auto& trail = particleSys.emplace_back(coin->sceneObject().GetComponentInChildren<ParticleSystem>()))
            trail->duration = duration;
}

void NewParticleMove::OnLateUpdate()
{
    if (!isFlying())
        return;
    // Subtracted before the cast to float, so a long running time does not cost precision.
    const auto elapsed = static_cast<float>(Global<Clock>().time() - startTime);
    const bool scatters = elapsed <= freeTime;
    for (Flier& flier : fliers_) {
        if (!flier.coin)
            continue;
        if (scatters) {
            Scatter(flier, elapsed);
        } else {
            // Still false for every coin in the first frame after the scatter, since it changes
            // only below the loop. Each coin therefore gets its course exactly once, from where
            // the scatter left it.
            if (!canStartMove)
                SetCourse(flier);
            Fly(flier, elapsed);
        }
        // A fixed step for each frame, so the spin is faster at a higher frame rate.
        flier.coin->SetLocalRotation(flier.coin->localRotation() * AngleAxis(kDegreesPerFrame, kForward));
    }
    canStartMove = !scatters;
    // Negated so that a lifetime that is not a number ends the flight instead of keeping it going
    // forever.
    if (!(elapsed <= startLifetime))
        Arrive();
}

void NewParticleMove::AddFlier(Transform& coin, Handle<ParticleSystem> trail)
{
    // One pair of random numbers sets both the starting shift and the drift, so a coin goes on to
    // the side it was moved to. With 1 and 0 it starts 35 to the right, then drifts 15 more to the
    // right and 31.5 down. The drift is downward even for the largest `dy`.
    const float dx = Global<Random>().Range(-2, 2);
    const float dy = Global<Random>().Range(-1, 1);
    const Vec3 from = coin.localPosition() + Vec3(35 * dx, 50 * dy, 0);
    coin.SetLocalPosition(from);
    fliers_.push_back({coin, std::move(trail), from, from + Vec3(15 * dx, 15 * (dy - 2.1f), 0)});
}

void NewParticleMove::Scatter(const Flier& flier, float elapsed) const
{
    const float t = freeTime > 0 ? elapsed / freeTime : 1;
    flier.coin->SetLocalScale(Vec3(Lerp(kSmallestScale, kFullScale, t)));
    flier.coin->SetLocalPosition(Lerp(flier.scatterFrom, flier.scatterTo, t));
}

void NewParticleMove::SetCourse(Flier& flier) const
{
    flier.curveFrom = flier.coin->position();
    const Vec3 backing = (flier.curveFrom - targetPos) / BezierParam;
    // A `BezierParam` of 0 makes the division infinite or not a number; the coin then does not
    // back away. With 20, a start at 0 and a target at 100, the control point lies between -5 and
    // 100 on that axis.
    const Vec3 farthest = IsFinite(backing) ? flier.curveFrom + backing : flier.curveFrom;
    for (int axis = 0; axis < 3; ++axis)
        flier.curveControl[axis] = Global<Random>().Range(targetPos[axis], farthest[axis]);
    if (flier.trail)
        flier.trail->Play();
}

void NewParticleMove::Fly(const Flier& flier, float elapsed) const
{
    const float flightTime = startLifetime - freeTime;
    const float t = flightTime > 0 ? Clamp01(speed * (elapsed - freeTime) / flightTime) : 1;
    const float s = 1 - t;
    // A quadratic Bezier curve, at the start for t = 0 and at the target for t = 1. With the
    // default times and speed, t is 0.5 after 1.25 s, and the three points weigh 0.25, 0.5 and
    // 0.25.
    flier.coin->SetPosition(s * s * flier.curveFrom + 2 * t * s * flier.curveControl + t * t * targetPos);
}

} // namespace dischost
