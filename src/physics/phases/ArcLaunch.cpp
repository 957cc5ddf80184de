/*
 * Builds the flights of rollers and skip throws as a single Arc each. Plan turns the release into
 * shared quantities such as the way, the offset and an effective length; each constructor derives
 * heading, turn, speed and duration from them, and Throw finds the vertical speed that brings the
 * rim to the ground on time. The spin and the attitude blend are set afterwards from the same
 * plan, and GetR combines them.
 */
#include "physics/phases/ArcLaunch.h"

namespace dischost::DiscPhy {
namespace {

constexpr float kFullLength = 269.9f;
constexpr float kRollerTilt = 1.3962635f;
constexpr float kSkipTilt = 0.34906587f;
/// From the usual height this stops 60 m above sea level, so a roller hardly ever sees the ground that it is aimed at.
/// Every client computes it so.
constexpr float kRollerRayLength = 100;

/// The length of a straight throw with the effort of one that bends by `fade0` over `length`.
float ContourInSkipRoller(float length, float fade0, float fade)
{
    // Effort rises with the bend: about 1.22 at 0 and 1.60 at 100. A 100 m way bent by 100 thus
    // gives 100 * sqrt(1.60 / 1.22) * 1.2, about 137 m.
    const auto effort = [](float f) { return 1.1156f - Cos((f * 0.36f + 99) / 180 * 3.14f) * 0.68f; };
    return Sqrt(length * length * effort(fade0)) * Sqrt(1 / effort(fade)) * 1.2f;
}

/// The attitude of a disc that flies along `v`, rolled to one side.
Quat Banked(Vec3 v, float roll)
{
    const Vec3 forward = OverLength(v);
    return Product(GetRotation(forward, roll), GetRotation(OverLength(Cross(forward, kUp)), PitchOf(v)));
}

} // namespace

/// What both launches work out alike.
struct ArcLaunch::Plan {
    struct Flight {
        Vec2 heading; ///< at the release
        float turn;
        float distance; ///< to the landing
        float speed;    ///< horizontal
        float duration;
        float gravity;
        float tilt; ///< at the landing
        float rayLength;
    };

    // Members are initialised in the order of their declaration, and EffectiveOffset reads course,
    // paras and fade, so these must stay declared before offset, and offset before miss.
    Plan(const Course& course, const CallParas& paras, float curlInput)
        : course(course), paras(paras), start(paras.aim.startPos),
          anchor(CalcRealAnchorPosition(paras.aim, paras.disc)), way(Flat(anchor - start)), fade(-paras.release.fade),
          curl(std::clamp(curlInput, -PhyConst::MaxCurl, PhyConst::MaxCurl)), offset(EffectiveOffset()),
          miss(Abs(offset) - course.tuning.skipRollerOffset),
          length(ContourInSkipRoller(Length(way), FadeExcess(fade) + Abs(curl), 0))
    {}

    float EffectiveOffset() const
    {
        const float ideal = course.tuning.skipRollerOffset;
        float value = paras.release.offset;
        // A NaN offset is replaced by the ideal one, on the side of the fade, or by the positive
        // one when there is no fade.
        if (std::isnan(value))
            value = fade != 0 ? ideal * fade / Abs(fade) : ideal;
        // Keeps only the share luckyAimParam of the deviation from the ideal offset.
        return paras.luckyAim ? value - (value - ideal) * (1 - course.tuning.luckyAimParam) : value;
    }

    /// From the start to the first landing of a throw of this length, `angle` off the line.
    Vec2 ToSidePoint(float throwLength, float angle) const
    {
        // Laid out for a negative offset. The start is added only because mirroring works on
        // points, and is taken off again.
        const Vec3 side =
            Flat(RotateVectorByVector(OverLength(way) * throwLength, kUp, angle) * PhyConst::paraSkipRollerDis + start);
        return XZ(offset > 0 ? SymmetryPos(start, anchor, side) : side) - XZ(start);
    }

    PhaseTraits traits() const
    {
        return {.drawLine = paras.drawLine, .initOffset = offset, .initFade = fade, .initCurl = curl};
    }

    Vec2 Heading(float angle) const { return OverLength(XZ(PlaneTurn(way, angle))); }

    /// The arc on which the rim touches the ground at the end of `flight`.
    Arc Throw(const Flight& flight) const
    {
        const Vec3 landing =
            start + RotateVectorByVector(AtHeight(flight.heading, 0) * flight.distance, kUp, -flight.turn);
        const auto ground = course.GroundAt(XZ(landing), MaskOf(course.layers().terrain), flight.rayLength);
        const float handThere = ground ? ground->height + PhyConst::handHeight : start.y;
        // The hand height cancels out where ground is found, which leaves the release height less
        // that of the disc's centre on its tilted rim. Without ground, the start counts as hand
        // height above it.
        const float drop = start.y + (PhyConst::handHeight - course.constants.radius * Sin(flight.tilt)) - handThere;
        // Solves drop = gravity / 2 * T * T - vy * T for vy: a drop of 1.5 in T = 1 under gravity
        // 10 needs 5 - 1.5 = 3.5 upwards.
        const float vy = (flight.duration * (flight.duration * (flight.gravity / 2)) - drop) / flight.duration;
        const Vec3 v = AtHeight(flight.speed * flight.heading, vy);
        return {start, v, {0, -flight.gravity, 0}, Length(v), flight.duration, flight.turn};
    }

    const Course& course;
    const CallParas& paras;
    const Vec3 start;
    const Vec3 anchor;
    const Vec3 way;
    const float fade; ///< with its sign reversed
    const float curl;
    const float offset;
    const float miss; ///< how far the offset is beyond the ideal one
    const float length;
};

AirRoller::AirRoller(const Course& course, const CallParas& paras)
{
    const Plan plan(course, paras, paras.release.curl);
    const float length = plan.length * course.tuning.rollerContourPara;
    const float excess = std::max(length - 323.88f, 0.0f);
    const float stretch = excess * 0.2f / 194.34906f + 1;
    const float widening = course.tuning.airRollerThetaPara * (plan.miss >= 0 ? 3.5f : 0.5f) * plan.miss;
    const Vec2 toSide = plan.ToSidePoint(length, (widening + 1) * -PhyConst::thetaSkipRoller);
    const float sideAngle = Radians(DegreesBetween(XZ(plan.way), toSide));
    // Opposite in sign to plan.fade and 28 degrees wide up to a length of 323.88; 194.35 beyond
    // that, it is down to 22 degrees while the stretch reaches 1.2.
    const float launchAngle = plan.fade * ((28 - excess * 6 / 194.34906f) * -kPi / 180) / Abs(plan.fade);
    const float duration = Sqrt(length / kFullLength) * 1.5f;

    // Speed times duration must equal the distance, or the disc would not be over the ground that
    // Throw measured; so both carry the same stretch.
    arc_ = plan.Throw({.heading = plan.Heading(launchAngle),
                       .turn = plan.offset < 0 ? sideAngle : -sideAngle,
                       .distance = stretch * Length(toSide),
                       .speed = length * stretch * PhyConst::paraSkipRollerDis / duration,
                       .duration = duration,
                       .gravity = PhyConst::gRoller,
                       .tilt = kRollerTilt,
                       .rayLength = kRollerRayLength});
    // The order is free up to here, but Orient calls GetV and so needs arc_ to be set.
    omega_ = SpinRate(plan, length);
    time_ = duration + kOverrun;
    traits_ = plan.traits();
    traits_.isRoller = true;
    Orient(plan);
}

Quat AirRoller::GetR(float t, Vec3) const
{
    return Product(Slerp(startAttitude_, endAttitude_, t / arc_.tJust), Spin(omega_ * t));
}

float AirRoller::SpinRate(const Plan& plan, float length)
{
    // A length of 269.9 spins at 318, before the offset and turn factors.
    float rate = length / kFullLength * -265 * 1.2f * (plan.fade / Abs(plan.fade));
    if (plan.miss != 0)
        rate *= 1 - Sqrt(Abs(plan.miss)) * (plan.miss > 0 ? 1.5f : 1) * plan.course.tuning.airRollerOmegaPara;
    return rate * plan.paras.TurnFactor(FloatTruncation(plan.paras.release.turn), 1, 0.8f);
}

void AirRoller::Orient(const Plan& plan)
{
    startAttitude_ = Banked(GetV(0), plan.curl * -kPi / 400);
    // A perfect offset gives 90 degrees; with airRollerNormalPara at 1, a miss of 0.1 gives 72.
    const float yaw = (plan.miss * plan.course.tuning.airRollerNormalPara * -2 + 1) * kHalfPi;
    const Vec3 side = OverLength(Cross(OverLength(OverLength(plan.way)), kUp));
    endAttitude_ = Product(GetRotation(kUp, plan.fade < 0 ? -yaw : yaw), GetRotation(side, kRollerTilt));
}

AirSkip::AirSkip(const Course& course, const CallParas& paras)
{
    const float turn = FloatTruncation(paras.release.turn);
    const Plan plan(course, paras, paras.release.curl + turn);
    const float length = plan.length * paras.TurnFactor(turn, 0.3f, 0.3f) * course.tuning.skipContourPara;
    const float stretch = (std::max(length - 388.67172f, 0.0f) * -0.04f / 129.55734f + 1) * 1.1f;
    const float sideAngle = (course.tuning.airSkipThetaPara * 3.5f * plan.miss + 1) * -PhyConst::thetaSkipRoller;
    // 24 degrees at no miss, and 28.8 at a miss of 0.1.
    const float curve = ((plan.miss + 0.1f) * 2 + 0.8f) * 0.41887903f;
    const float hand = plan.offset < 0 ? -1 : 1;
    const float duration = Sqrt(length / kFullLength);

    // The heading starts off by the whole curve, and the turn in flight takes it back, so the
    // landing lies at sideAngle. The factor 1.5 stands in both distance and speed, which must
    // agree.
    arc_ = plan.Throw({.heading = plan.Heading(hand * (sideAngle - curve)),
                       .turn = hand * curve,
                       .distance = stretch * Length(plan.ToSidePoint(length, sideAngle)) * 1.5f,
                       .speed = length * stretch * PhyConst::paraSkipRollerDis * 1.5f / duration,
                       .duration = duration,
                       .gravity = PhyConst::gSkip,
                       .tilt = kSkipTilt,
                       .rayLength = course.tuning.rayMaxDistance});
    omega_ = plan.fade / Abs(plan.fade) * -62.5f;
    // With airSkipOmegaPara at 1, a miss of 0.04 to either side slows the spin to 0.9.
    if (plan.miss != 0)
        omega_ *= Sqrt(Abs(plan.miss)) * -0.5f * course.tuning.airSkipOmegaPara + 1;
    startRoll_ = -(plan.curl * kPi / 400);
    landingRoll_ = hand * kSkipTilt;
    time_ = duration + kOverrun;
    traits_ = plan.traits();
    traits_.isSkip = true;
}

Quat AirSkip::GetR(float t, Vec3 v) const
{
    // A half cosine starts and ends the roll change gently: half of it is done at half of tJust,
    // all of it at the landing.
    const float roll = Mix(startRoll_, landingRoll_, (1 - Cos(t * kPi / arc_.tJust)) * 0.5f);
    return Product(Banked(v, roll), Spin(omega_ * t));
}

} // namespace dischost::DiscPhy
