/*
 * Evaluates a ballistic arc in closed form: the untwisted path is computed first and then rotated
 * about its start by a share of the turn that grows evenly with time. A tJust of zero means no
 * turn.
 */
#include "physics/phases/Arc.h"

#include "physics/PhyConst.h"

namespace dischost::DiscPhy {
namespace {

constexpr float kNoTurn = 0.0001f;

} // namespace

Vec3 Arc::PositionAt(float t) const
{
    const auto fall = [&](float time) { return a * time * time / 2.0f; };
    if (tJust == 0 || t / tJust < 1) {
        const float turned = tJust == 0 || t / tJust < 0 ? 0 : t / tJust * turnTheta;
        return pos + PlaneTurn(v * t + fall(t), turned);
    }
    const float straight = t - tJust;
    return pos + PlaneTurn(v * tJust + fall(tJust), turnTheta) + PlaneTurn(Flat(v), FinalHeading()) * straight +
           kUp * v.y * straight + fall(t) - fall(tJust);
}

Vec3 Arc::VelocityAt(float t) const
{
    return PlaneTurn(v + a * t, HeadingAt(t));
}

float Arc::HeadingAt(float t) const
{
    if (tJust == 0 || t / tJust < 0)
        return 0;
    return t / tJust < 1 ? HeadingWhileTurning(t) : FinalHeading();
}

float Arc::HeadingWhileTurning(float t) const
{
    const float turned = t / tJust * turnTheta;
    // The rotation itself plus the lead of the tangent over it. At tJust this equals FinalHeading,
    // so the heading does not jump: a turnTheta of 0.5 gives 0.464 + 0.5.
    return Abs(turned) < kNoTurn ? 0 : Atan(vMag * t * (turnTheta / tJust / vMag)) + turned;
}

float Arc::FinalHeading() const
{
    return Abs(turnTheta) < kNoTurn ? 0 : Atan(turnTheta) + turnTheta;
}

float FadeExcess(float fade)
{
    return Abs((Abs(fade) - PhyConst::DefaultFade) / PhyConst::DefaultFade * 100);
}

} // namespace dischost::DiscPhy
