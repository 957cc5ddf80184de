/*
 * Simulates a disc on the ground in fixed time steps, first rolling and then settling. Each step
 * seats the disc on the terrain, corrects its motion for the ground there, appends the state to
 * the caller's record and only then moves on, so a recorded velocity is the one that leads to the
 * next position. The rolling step then works out friction, slope and precession for the step after
 * it. Both kinds of step share one disc state, so settling carries on from wherever the roll left
 * off.
 */
#include "physics/phases/GroundMotion.h"

#include "physics/Geometry.h"

namespace dischost::DiscPhy {
namespace {

// Steps 0 to 54 can be uneven, which is the first 4.4 seconds of the roll.
constexpr int kLastUnevenStep = 54;

float TiltInDegrees(Vec3 a, Vec3 b)
{
    return FloatTruncation(TiltBetween(a, b) * 180 / kPi);
}

float SlopeInDegrees(Vec3 normal)
{
    // The cap keeps rounding from pushing the argument above 1, where the arc cosine is undefined.
    // The sign of the normal is ignored, so slopes run from 0 to 90 degrees.
    return Acos(std::min(1.0f, Abs(normal.y))) * kRadiansToDegrees;
}

/// In the newer version the curl decides how uneven the ground seems.
float UnevennessOf(const CallParas& paras)
{
    if (!paras.isNewVersion)
        return static_cast<float>(paras.smoothRandomSeed);
    const float curl = FloatTruncation(paras.release.curl);
    const float atFullCurl =
        FloatTruncation(paras.release.fade) * curl > 0 ? paras.roll.curlFrontRandom : paras.roll.curlBackRandom;
    // Linear in the size of the curl: curl0Random at no curl, and the front or back value at
    // MaxCurl.
    return paras.roll.curl0Random + Abs(curl) * (atFullCurl - paras.roll.curl0Random) / PhyConst::MaxCurl;
}

} // namespace

Vec3 ChangeSmoothGroundNormal(Vec3 normal, Vec3 front, float seed, float levelParam)
{
    constexpr float kTolerance = 0.001f;
    const float limit = levelParam * 7;
    const float slope = FloatTruncation(SlopeInDegrees(normal));
    const Vec3 hinge = FloatTruncation(UnitOrZero(Cross(normal, front)));
    // The slope cancels out but for rounding, which leaves a turn of -(seed * levelParam) degrees.
    Vec3 tipped = FloatTruncation(RotateVectorByVector(normal, hinge, Radians(slope - (seed * levelParam + slope))));
    const float tippedSlope = FloatTruncation(SlopeInDegrees(tipped));
    // Ground that is already too steep may be tipped only if that does not make it steeper.
    if (slope > limit)
        return tippedSlope > slope ? normal : tipped;
    if (tippedSlope <= limit || Abs(tippedSlope - limit) <= kTolerance)
        return tipped;

    // Bisects for the angle at which the slope meets the limit. On level ground with levelParam 1
    // and seed 10 the limit is 7: -5 is too gentle, -7.5 too steep, -6.25 too gentle, and so on
    // towards -7.
    float gentle = 0, steep = -(seed * levelParam);
    for (int round = 0; round < 300; ++round) {
        const float middle = (gentle + steep) * 0.5f;
        tipped = RotateVectorByVector(normal, hinge, Radians(middle));
        const float excess = SlopeInDegrees(tipped) - limit;
        if (Abs(excess) < kTolerance)
            return FloatTruncation(tipped);
        if (!(Abs(excess) > kTolerance))
            break;
        (excess > 0 ? steep : gentle) = middle;
    }
    return tipped;
}

// The course, the roll parameters and the record are held by reference and have to outlive this
// object. With `drawLine` set, the ground is never roughened.
GroundMotion::GroundMotion(const Course& course, const CallParas& paras, const GroundStep& start, int groundType,
                           float turn, bool drawLine, std::vector<GroundStep>& record)
    : course_(course), params_(paras.roll), radius_(course.constants.radius), turn_(turn), seed_(UnevennessOf(paras)),
      record_(record), disc_(start), groundType_(groundType), ground_(GetTypeGroundParamsByGroundType(groundType)),
      mayRoughen_(!drawLine)
{}

bool GroundMotion::Roll(int i)
{
    // Seating comes first because it sets the normal, the axis and the ground type that the calls
    // below read. Roughening may then replace the normal, so the tilt and the velocity are taken
    // after it.
    SeatForRolling();
    RoughenGround(i);
    const float tilt = TiltInDegrees(axis_, disc_.normal);
    disc_.v = FloatTruncation(GroundV2Dto3D(XZ(disc_.v), disc_.normal));
    BrakeOnEntry(i);

    record_.push_back(disc_);
    disc_.pos += disc_.v * kTimeStep;
    disc_.r =
        FloatTruncation(Product(GetRotation(UnitOrZero(disc_.deltaR), Length(disc_.deltaR) * kTimeStep), disc_.r));

    // The axis is read again here because the disc has just turned; `axis_` still holds the
    // attitude it was seated with.
    const Rim rim = RimOf(DiscAxis(disc_.r));
    Decay(rim.axis);
    // Once set, this stays set for the rest of the roll, even if the disc speeds up again. It
    // weakens the pull of the slope in GripAtRim.
    slowRoll_ = slowRoll_ || (i >= 10 && tilt < 40 && SqrLength(disc_.v) < 100);
    const Vec3 torque = GripAtRim(rim, tilt);
    TipOver(rim, torque, tilt);
    return !HasDiedDown(i, tilt);
}

void GroundMotion::SeatForRolling()
{
    // Where there is no terrain the ground counts as level, the height is kept, and the last known
    // ground type stays in force.
    Vec3 normal = kUp;
    if (const auto terrain = course_.TerrainAt(XZ(disc_.pos))) {
        normal = terrain->hit.normal;
        disc_.pos.y = terrain->height;
        groundType_ = GetTypeGroundType(terrain->hit.bounciness);
    }
    const Vec3 axis = DiscAxis(disc_.r);
    const bool leans = TiltBetween(normal, axis) > kFlatTilt;
    disc_.pos = FloatTruncation(leans ? SeatLeaning(disc_.pos, normal, axis, radius_) : SeatFlat(disc_.pos, normal));
    disc_.normal = FloatTruncation(normal);
    axis_ = FloatTruncation(axis);
    ground_ = GetTypeGroundParamsByGroundType(groundType_);
}

/// Short grass seems uneven to a fast disc, until that would lay the disc flat or lean it the other way.
void GroundMotion::RoughenGround(int i)
{
    // This is the part of the ground normal that lies in the plane of the disc. It is taken once,
    // at the landing, and later steps keep tipping the ground relative to it.
    if (i == 0)
        front_ = FloatTruncation(UnitOrZero(Cross(axis_, Unit(Cross(disc_.normal, axis_)))));
    if (!mayRoughen_ || i > kLastUnevenStep || Length(disc_.v) <= params_.vThreshold || IsRough(groundType_) ||
        IsBunker(groundType_))
        return;
    const Vec3 tipped = ChangeSmoothGroundNormal(disc_.normal, front_, seed_, params_.levelParam);
    if (FloatTruncation(TiltBetween(tipped, axis_)) < kFlatTilt ||
        Dot(Cross(axis_, tipped), Cross(axis_, disc_.normal)) < 0)
        mayRoughen_ = false;
    else
        disc_.normal = tipped;
}

/// A disc that lands in a bunker is braked twice: for landing, and for entering it.
void GroundMotion::BrakeOnEntry(int i)
{
    float divisor = ground_.landingDivisor();
    if (i == 0) {
        // The landing divisor cancels out here, leaving 6 * turnTopBunkerParam * MaxTurn / turn.
        // With the parameter at 1, a turn of half MaxTurn gives 12, and a smaller turn brakes
        // harder.
        if (turn_ > 0 && IsBunker(groundType_))
            divisor /= divisor * turn_ / PhyConst::MaxTurn / 6 / params_.turnTopBunkerParam;
        disc_.v /= divisor;
        disc_.deltaR /= divisor;
    }
    // Happens once per motion, whether the disc lands in the bunker or rolls into it later. On
    // step 0 `divisor` may be the one adjusted above, so the order of the two blocks matters.
    if (!enteredBunker_ && IsBunker(groundType_)) {
        disc_.v = disc_.v / divisor * 15.0f * params_.rollInBunkerParam;
        disc_.deltaR = disc_.deltaR / divisor * 15.0f * params_.rollInBunkerParam;
        enteredBunker_ = true;
    }
}

void GroundMotion::Decay(Vec3 axis)
{
    const float decay = ground_.groundDecay();
    const float kept = decay * -0.01f + 1;
    // While the disc is not descending the spin is reduced twice, here and on the next line. With
    // a decay of 2 it keeps 0.98 * 0.98 = 0.9604, and the velocity 0.98. On a descent the velocity
    // is spared and the spin is reduced once.
    if (disc_.v.y > -0.01f)
        Scale(kept);
    disc_.deltaR *= kept;

    if (SqrLength(disc_.v) > 10000)
        disc_.v *= decay * -0.03f + 1;
    if (SqrLength(disc_.deltaR) > 22500)
        disc_.deltaR *= decay * -0.02f * 0.7f + 1;
    // A disc scrapes when it spins slower than 10 rad/s, leans less than about 45 degrees from
    // flat, and moves slower than its rim would at 10 rad/s.
    const bool scrapes = SqrLength(disc_.deltaR) < 100 && Abs(Dot(disc_.normal, axis)) > 0.7f &&
                         SqrLength(disc_.v) < radius_ * (radius_ * 100);
    if (scrapes)
        Scale(decay * -0.04f + 1);
    disc_.deltaR = FloatTruncation(disc_.deltaR);
}

GroundMotion::Rim GroundMotion::RimOf(Vec3 axis) const
{
    const float gravity = kTimeStep * PhyConst::gGround;
    const Vec3 forward = FloatTruncation(Unit(Cross(disc_.normal, axis)));
    const Vec3 pressure = disc_.normal * gravity * disc_.normal.y;
    // Taking the vertical gravity g off its part along the normal leaves the part along the
    // ground. A normal of (0.6, 0.8, 0) gives (0.48g, -0.36g, 0), and level ground gives zero.
    const Vec3 downhill(pressure.x, pressure.y - gravity, pressure.z);
    return {axis, forward, pressure, downhill, Along(forward, downhill)};
}

void GroundMotion::FollowSlope(const Rim& rim, float tilt)
{
    // The sine of the slope times 12, which reaches its cap of 3 at about 14.5 degrees. `descent`
    // therefore runs from -3, straight uphill, to 3, straight downhill.
    const float steepness = std::min(3.0f, Sqrt(1 - disc_.normal.y * disc_.normal.y) * 12);
    const float descent = FloatTruncation(Dot(UnitOrZero(rim.downhill), Unit(disc_.v)) * steepness);
    // Downhill, the disc gains speed only if it stands nearly upright or moves faster than about
    // 5.5. Uphill it is slowed regardless, and more so on ground with a high decay.
    if (descent > 0.01f && (tilt > 75 || SqrLength(disc_.v) > 30))
        Scale(0.1f / ground_.groundDecay() * 1.4f * descent * course_.tuning.slopeDownPara + 1);
    else if (descent < -0.01f)
        Scale(ground_.groundDecay() * 0.008f * descent * course_.tuning.slopeUpPara + 1);
}

/// Applies the slope and the friction at the rim to the velocity, and returns what they do to the spin.
Vec3 GroundMotion::GripAtRim(const Rim& rim, float tilt)
{
    // These two are taken before the slope has changed the velocity and the spin.
    const Vec3 intoGround = Along(disc_.normal, disc_.v);
    const Vec3 fromSpin = -Cross(Cross(rim.forward, rim.axis) * radius_, Along(rim.axis, disc_.deltaR));
    FollowSlope(rim, tilt);

    const Vec3 slip = disc_.v - intoGround + fromSpin - Along(disc_.normal, fromSpin) +
                      rim.alongForward * ((slowRoll_ ? -0.24f : -0.36f) * course_.tuning.slopeParPara);
    // Friction opposes the slip and is capped at the slip itself, so a single step can stop the
    // sliding but not reverse it.
    const Vec3 friction =
        FloatTruncation(UnitOrZero(slip) * -std::min(ground_.frictionLimit() * kTimeStep, Length(slip)));
    const Vec3 along = Along(rim.forward, friction), across = friction - along;
    disc_.v = disc_.v + along / 1.1666666f + across / 1.0833334f;

    // The sine of the tilt, so sideways friction exerts no torque on a flat disc. On an upright
    // one the factor is 1/6 / (7/6) = 1/7.
    const float lever = FloatTruncation(Length(Cross(disc_.normal, rim.axis)));
    const float leverage = (lever + lever) / 12;
    return along * (0.33333334f / radius_ * 0.16666667f / 1.1666666f) +
           (across * (leverage / (leverage + 1)) + rim.pressure) * (0.16666667f / radius_);
}

/// The torque makes the disc precess, and a slope across its path steers it.
void GroundMotion::TipOver(const Rim& rim, Vec3 torque, float tilt)
{
    const Vec3 toRim = FloatTruncation(UnitOrZero(Cross(rim.forward, rim.axis)));
    const Vec3 fromRim = FloatTruncation(UnitOrZero(Cross(rim.axis, rim.forward)));
    disc_.deltaR += Cross(toRim, torque);
    // The torque above adds nothing in this direction, so the 3 percent comes off what earlier
    // steps left there.
    const Vec3 wobble = Along(toRim, disc_.deltaR);
    disc_.deltaR = disc_.deltaR - wobble + wobble * 0.97f;

    const Vec3 crossSlope = rim.downhill - rim.alongForward;
    // The lean scales the steering from 0 to 1: an axis 45 degrees from vertical gives half. Below
    // a tilt of 10 degrees the slope does not steer at all.
    const float upright = tilt < 10 ? 0 : TiltInDegrees(rim.axis, kUp) / 90;
    const Vec3 steer = FloatTruncation(UnitOrZero(Cross(fromRim, crossSlope)) * upright * Length(crossSlope));
    const Vec3 hinge = FloatTruncation(UnitOrZero(steer));
    const float angle = FloatTruncation(Length(steer)) * kTimeStep * 0.5f * course_.tuning.slopePanMian;
    // Attitude and spin turn by the same angle about the same hinge, which keeps the spin in line
    // with the disc.
    disc_.r = FloatTruncation(Product(GetRotation(hinge, angle), disc_.r));
    disc_.deltaR = FloatTruncation(RotateVectorByVector(disc_.deltaR, hinge, angle));
}

/// A disc that lies flat and spins slowly, or that has just flopped over, loses most of its wobble, and is done
/// rolling if little is left.
bool GroundMotion::HasDiedDown(int i, float tilt)
{
    // The record's last entry is this step's state before it was moved, so Roll has to have
    // recorded the step by now.
    const GroundStep& before = record_.back();
    const Vec3 axis = FloatTruncation(DiscAxis(disc_.r));
    const float slow = Square(course_.constants.inSlowDownW);
    const bool lies = SqrLength(disc_.deltaR) < slow * 25 && SqrLength(before.deltaR) < slow * 25 && tilt < 1.5f;
    // The cross product reverses when the disc has passed through flat to lean the other way.
    const bool flopped = i >= 2 && Dot(Cross(axis, disc_.normal), Cross(DiscAxis(before.r), before.normal)) < 0;
    if (!lies && !flopped)
        return false;
    const Vec3 wobble = disc_.deltaR - Along(axis, disc_.deltaR);
    disc_.deltaR = disc_.deltaR - wobble + wobble * 0.3f;
    // Less than 0.4 * inSlowDownW may be left. The damping above stays applied even when the roll
    // goes on.
    return SqrLength(wobble * 0.3f) < slow * 0.16f;
}

bool GroundMotion::Settle(int i)
{
    SeatForSettling();
    const float tiltLeft = TipTowardsFlat(i);
    disc_.v = FloatTruncation(GroundV2Dto3D(XZ(disc_.v), disc_.normal));
    // Drops the spin about other axes, so the disc only spins in its own plane. This needs the
    // attitude that TipTowardsFlat has just set.
    disc_.deltaR = FloatTruncation(Along(FloatTruncation(DiscAxis(disc_.r)), disc_.deltaR));

    record_.push_back(disc_);
    disc_.pos += disc_.v * kTimeStep;
    Brake();
    // The disc is at rest when its speed and its rim speed are at most 1 and no more than 0.1
    // degrees of tilt are left.
    return Length(disc_.v) > 1 || tiltLeft > 0.0017453294f || Length(disc_.deltaR) > 1 / radius_;
}

void GroundMotion::SeatForSettling()
{
    const auto terrain = course_.TerrainAt(XZ(disc_.pos));
    disc_.normal = terrain ? terrain->hit.normal : kUp;
    if (terrain)
        disc_.pos.y = terrain->height;
    axis_ = FloatTruncation(DiscAxis(disc_.r));
    // Leaning starts at 1 degree here. Without terrain a flat disc keeps its position, while a
    // leaning one is still seated.
    if (FloatTruncation(TiltBetween(disc_.normal, axis_)) > kDegreesToRadians)
        disc_.pos = SeatLeaning(disc_.pos, disc_.normal, axis_, radius_);
    else if (terrain)
        disc_.pos = SeatFlat(disc_.pos, disc_.normal);
    disc_.pos = FloatTruncation(disc_.pos);
}

/// By 2 degrees, then 4, then 8. Returns the tilt that is left.
float GroundMotion::TipTowardsFlat(int i)
{
    const float tilt = FloatTruncation(TiltBetween(disc_.normal, axis_));
    // The cap keeps the disc from tipping past flat: from 10 degrees on even ground, the steps are
    // 2, 4 and 4.
    const float step = std::min(FloatTruncation(std::ldexp(1.0f, i + 1) * kPi / 180), tilt);
    const Vec3 hinge = FloatTruncation(-Unit(Cross(axis_, disc_.normal)));
    // If the axis points below the ground plane the hinge is reversed, so an overturned disc falls
    // onto its nearer face.
    disc_.r = FloatTruncation(Product(GetRotation(Dot(axis_, disc_.normal) < 0 ? -hinge : hinge, -step), disc_.r));
    return tilt - step;
}

/// Spins the disc on for one step, and slows it.
void GroundMotion::Brake()
{
    const float rate = FloatTruncation(Length(disc_.deltaR));
    const Vec3 spinAxis = FloatTruncation(UnitOrZero(disc_.deltaR));
    disc_.r = Product(GetRotation(spinAxis, rate * kTimeStep), disc_.r);
    // A spin of 1 rad/s or less is set to zero, which lets the settling end.
    disc_.deltaR =
        rate > 1 ? FloatTruncation(disc_.deltaR - spinAxis * std::min(rate, ground_.spinBrake() * kTimeStep)) : Vec3(0);
    disc_.v -= UnitOrZero(disc_.v) * std::min(Length(disc_.v), ground_.frictionLimit() * 0.5f * kTimeStep);

    // Negative on soft ground, where it reverses whatever motion is left. Every client computes it so.
    const float kept = ground_.groundDecay() * -0.01f * 12 + 1;
    Scale(kept);
    // Tested after the first scaling, so fast motion is scaled twice. With a decay of 2, `kept` is
    // 0.76, and a speed of 150 drops to 114 and then to about 87.
    if (Length(disc_.v) > 100)
        disc_.v *= kept;
    if (Length(disc_.deltaR) > 100)
        disc_.deltaR *= kept;
}

void GroundMotion::Scale(float factor)
{
    disc_.v *= factor;
    disc_.deltaR *= factor;
}

} // namespace dischost::DiscPhy
