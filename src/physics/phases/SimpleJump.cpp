/*
 * Builds the curved hop that follows a bounce and answers for attitude and spin along it. The
 * constructor settles the turn and how long it takes, either from the disc's own spin or from the
 * given wall turn, and stores both in the arc. The later queries only read that arc and the
 * starting attitude and spin.
 */
#include "physics/phases/SimpleJump.h"

namespace dischost::DiscPhy {
namespace {

// 40 degrees. It limits only the turn that comes from the spin, before the skip factor is applied.
constexpr float kMaxTurn = 0.69813174f;
constexpr float kSkipTurnFactor = 5.7f;

/// How many times the plain flight time a rebound from a wall takes to come round.
float ReboundStretch(const Shot::Release& release, float offsetError)
{
    const float effort = (FadeExcess(FloatTruncation(release.fade)) + Abs(FloatTruncation(release.curl))) * 0.5f +
                         offsetError * -30 / 0.1f;
    // An effort of 100 gives 1.7 and one of 30 gives 2.3. Each 0.1 of offset error takes 30 off
    // the effort, which adds about 0.26.
    return (100 - effort) * 0.3f / 35 + 1.7f;
}

} // namespace

SimpleJump::SimpleJump(const Course& course, const CallParas& paras, const StateData& start, float wallTheta)
    : r_(FloatTruncation(start.rotation)), deltaR_(FloatTruncation(start.deltaR)),
      deltaRNormal_(FloatTruncation(OverLength(deltaR_))), deltaRMag_(FloatTruncation(Length(deltaR_)))
{
    traits_ = {.drawLine = start.traits.drawLine,
               .initOffset = FloatTruncation(start.traits.initOffset),
               .initFade = FloatTruncation(paras.release.fade)};
    wallTheta = FloatTruncation(FloatTruncation(wallTheta));
    // Any wall turn halves gravity, even if the offset check below then rejects the rebound.
    const float g = wallTheta == 0 ? PhyConst::g : PhyConst::g / 2;
    const Vec3 v = FloatTruncation(start.v);
    // The time until the disc is back at its starting height. It is negative if the disc starts
    // downwards, which then leaves no turn unless it rebounds.
    const float flightTime = (v.y + v.y) / g;

    float turn = TurnFromSpin();
    if (start.traits.isSkip)
        turn *= kSkipTurnFactor;
    float turnTime = std::max(flightTime, 0.0f);
    // Short hops turn in proportion: one of 1 second gets half the turn.
    if (turnTime < 2)
        turn = turnTime * turn * 0.5f;

    const float offsetError = Abs(traits_.initOffset - course.tuning.wallOffset);
    traits_.onWall = wallTheta != 0 && !(offsetError > 0.1f);
    if (traits_.onWall) {
        turn = wallTheta;
        turnTime = Abs(flightTime) * ReboundStretch(paras.release, offsetError);
    }

    arc_ = {FloatTruncation(start.pos),
            v,
            {0, -g, 0},
            FloatTruncation(Length(v)),
            FloatTruncation(turnTime),
            start.traits.isRoller ? 0 : FloatTruncation(turn)};
    time_ = arc_.tJust + kOverrun;
}

Quat SimpleJump::GetR(float t, Vec3) const
{
    return Product(Product(GetRotation(kUp, -arc_.HeadingAt(t)), GetRotation(deltaRNormal_, deltaRMag_ * t)), r_);
}

Vec3 SimpleJump::GetDeltaR(float t, Vec3) const
{
    // Unlike the path, the spin is turned before the start too, and keeps its yaw after the turn is over.
    float heading = 0, rate = 0, extraRate = 0;
    if (arc_.tJust != 0) {
        const bool turning = t < arc_.tJust;
        heading = turning ? arc_.HeadingWhileTurning(t) : arc_.FinalHeading();
        rate = arc_.turnTheta / arc_.tJust;
        // The derivative of the arc tangent of the angle turned so far. With turnTheta 1 and tJust
        // 2, it falls from 0.5 to 0.25 while `rate` stays at 0.5.
        extraRate = rate / (Square(turning ? arc_.turnTheta * t / arc_.tJust : arc_.turnTheta) + 1);
    }
    return RotateVectorByVector(deltaR_, kUp, -heading) + kUp * (-rate - extraRate);
}

float SimpleJump::TurnFromSpin() const
{
    const Vec3 axis = DiscAxis(r_);
    const float tilt = Acos(Abs(Dot(axis, kUp)));
    // Grip is 0.71 for a flat disc, peaks at 1 at 45 degrees, and falls to 0 for one on edge.
    const float grip = Sin(tilt + (tilt > kQuarterPi ? tilt : kQuarterPi));
    float turn = Abs(Dot(axis, deltaRNormal_)) * grip * Length(deltaR_) * kPi / 180 * 0.5f * 0.25f;
    if (Abs(turn) > kMaxTurn)
        turn = turn * kMaxTurn / Abs(turn);
    return deltaRNormal_.y < 0 ? -turn : turn;
}

} // namespace dischost::DiscPhy
