/*
 * Solves a putt once in the constructor and then evaluates it in closed form for any time. Draw,
 * power, wind and offset become a horizontal velocity, a vertical speed and a wind turn; position
 * and velocity follow from these as a plain ballistic throw whose horizontal part is rotated about
 * the release point. Attitudes are blended between two that are fixed at the end of construction,
 * since they are read from the finished velocity curve.
 */
#include "physics/phases/AirPush.h"

#include "physics/Geometry.h"

namespace dischost::DiscPhy {
namespace {

constexpr float kSpinRate = 10;

/// The speed that carries a putt this far.
float CalculateInitV(const PhyConst& c, float distance)
{
    // The projectile formula for a throw at longDisTheta that is at height H after this distance;
    // tan * distance must exceed H. Below 20 m the speed goes with the root instead: 5 m gives
    // half of v_weak10Dis.
    if (distance >= 20)
        return Sqrt(distance * PhyConst::gPush * distance * 0.5f / c.cosLongDisTheta / c.cosLongDisTheta /
                    (c.tanLongDisTheta * distance - c.H));
    return Sqrt(distance * 20) / 20 * c.v_weak10Dis;
}

float CalculateVerticalWindTraceAnglePara(float windLevel)
{
    constexpr float kCommon = PhyConst::commonMaxWind;
    return windLevel <= kCommon ? windLevel / kCommon : Mix(1.0f, 1.4005603f, (windLevel - kCommon) / 30);
}

struct WindEffect {
    float turn;  ///< of the track
    float carry; ///< in metres; negative against the wind
};

WindEffect EffectOf(Vec2 wind, Vec2 way)
{
    const float unsignedAngle = Vector2Angle(way, wind);
    const float angle = FloatTruncation(wind.y * way.x < wind.x * way.y ? -unsignedAngle : unsignedAngle);
    const float size = Abs(angle), level = FloatTruncation(Length(wind));
    const bool fromBehind = size < kHalfPi;
    // Zero for a wind straight along or against the way, and largest near the crosswind: at
    // commonMaxWind and 90 degrees it is 1.5708 * 0.6667, about 60 degrees.
    const float turn =
        (fromBehind ? size : kPi - size) * 0.6667f * CalculateVerticalWindTraceAnglePara(level) * Sin(size);
    // Both formulas give -0.5 at 90 degrees, so there is no jump between them: a pure crosswind of
    // level 10 costs 5 m. Straight from behind the factor is 1, straight ahead -1.
    const float carry = fromBehind ? Cos(size * 4 / 3) : Pow(Abs(kPi - size), 3.6276f) * 0.09717f - 1;
    return {FloatTruncation(angle < 0 ? -turn : turn), level * carry};
}

/// Keeps a distance positive however much of it a tail wind covers.
float EquivalentDistance(float distance)
{
    if (distance >= 3)
        return distance;
    if (distance >= -17)
        return Mix(1.8000001f, 3.0f, (distance + 17) / 20);
    return distance >= -47 ? Mix(0.6f, 1.8000001f, (distance + 47) / 30) : 0.6f;
}

/// Steeper than usual by the slope up to the basket.
float Elevation(const PhyConst& constants, Vec3 way)
{
    const float climb = way.y + PhyConst::tarUpFromTarget;
    return FloatTruncation(way.y > -PhyConst::tarUpFromTarget ? Atan(climb / Length(Flat(way))) : 0) +
           constants.longDisTheta;
}

/// The way to the anchor, turned by the draw.
Vec2 DrawnWay(const CallParas& paras)
{
    const Vec3 start = paras.aim.startPos;
    const float draw = paras.putt.drawTheta * paras.disc.curlParam;
    return FloatTruncation(XZ(start) + XZ(RotateVectorByVector(Flat(paras.aim.anchorPos - start), kUp, draw))) -
           XZ(start);
}

float OffsetTurn(const Course& course, const CallParas& paras, float speed)
{
    // An offset of 0.35 counts as one full unit. With the other factors at 1, speed 10 and
    // accuracy 0 turn the putt by atan(0.948 * 0.225), about 12 degrees.
    return Atan((speed * 0.0586f + 0.3621f) * ((paras.release.accuracy / -1000 + 0.15f) * 1.5f) *
                course.tuning.puttOffsetPara * paras.disc.offsetParam *
                (paras.ForgivenOffset(paras.release.offset) / 0.35f));
}

/// Until a disc that leaves upwards at `vy` comes down to `height`; ten seconds if it never gets that high.
float DescentTime(float vy, float height)
{
    // Takes the later root of vy * t - gPush * t * t / 2 = height, since a higher target is passed
    // on the way up first.
    const float squared = vy * vy + height * (-2 * PhyConst::gPush);
    return squared < 0 ? 10 : (vy + Sqrt(squared)) / (PhyConst::gPush / 2) * 0.5f;
}

} // namespace

AirPush::AirPush(const Course& course, const CallParas& paras)
    : startPos_(paras.aim.startPos), anchorY_(paras.aim.anchorPos.y)
{
    const PhyConst& constants = course.constants;
    const Vec3 way = paras.aim.anchorPos - startPos_;
    const Vec2 drawnWay = DrawnWay(paras);
    const float distance = Length(Flat(way));
    const float power =
        FloatTruncation(paras.putt.drawPower * CalculateInitV(constants, paras.putt.clubPower * 30 / 100 + 20) *
                        paras.putt.putterPowerParam);

    // A head or tail wind acts as if the putt had been measured for another distance.
    const WindEffect wind = EffectOf(paras.aim.wind * paras.disc.windParam, drawnWay);
    // From 3 m on, calm air makes both speeds equal and leaves the power as it is. A tail wind
    // shortens the distance in the divisor and so speeds the putt up.
    const float speed = FloatTruncation(
        power * CalculateInitV(constants, distance) /
        CalculateInitV(constants, FloatTruncation(EquivalentDistance(FloatTruncation(distance - wind.carry)))));
    // The factor is 2.5 up to a power of 10.5, then falls evenly, 2 at 21, to its floor of 0.5 at
    // 52.5.
    windTurnTheta_ = wind.turn * std::max(power > 10.5f ? power / -21 + 3 : 2.5f, 0.5f);

    const float elevation = Elevation(constants, way);
    const float vy = speed * Sin(elevation);
    const Vec3 aimed = FloatTruncation(OverLength(AtHeight(drawnWay, 0)) * (speed * FloatTruncation(Cos(elevation))));
    realV_ = FloatTruncation(RotateVectorByVector(aimed, kUp, OffsetTurn(course, paras, speed)));
    vy_ = FloatTruncation(vy);
    tJust_ = 40 / Length(realV_);
    time0_ = DescentTime(vy, way.y);
    time_ = time0_ + kOverrun;
    traits_.drawLine = paras.drawLine;
    // Must come last, because it calls GetV and needs time0_.
    Orient();
}

Vec3 AirPush::GetP(float t) const
{
    const Vec3 thrown = startPos_ + (realV_ + kUp * vy_) * t - kUp * t * t * 0.5f * PhyConst::gPush;
    const Vec3 moved = thrown - startPos_;
    return startPos_ + Vec3(0, moved.y, 0) + RotateVectorByVector(Flat(moved), kUp, WindTurnAt(t));
}

Vec3 AirPush::GetV(float t) const
{
    const float turn = Abs(windTurnTheta_), progress = t / tJust_;
    // Up to tJust_ this is the derivative of the turned track: the rotation adds a sideways speed
    // of turn * progress times the forward one. A turn of 0.5 at tJust_ gives 1.118 times the
    // speed and a lead of atan(0.5).
    const Vec3 v = realV_ * Sqrt(Square(turn * t / tJust_) + 1);
    const float speed = Length(v);
    const float swept = speed * t * turn;
    const float lead = Atan2((progress <= 1 ? swept : swept / Sqrt(progress)) / tJust_, speed);
    const float side = windTurnTheta_ > 0 ? 1 : windTurnTheta_ < 0 ? -1 : 0;
    return AtHeight(XZ(RotateVectorByVector(v, kUp, WindTurnAt(t) - side * lead)), vy_ + t * -PhyConst::gPush);
}

Quat AirPush::GetR(float t, Vec3) const
{
    return Product(AttitudeAt(t), Spin(kSpinRate * t));
}

Vec3 AirPush::GetDeltaR(float t, Vec3) const
{
    return DiscAxis(AttitudeAt(t)) * kSpinRate;
}

void AirPush::Orient()
{
    const Vec3 first = GetV(0);
    startAttitude_ = FloatTruncation(Product(GetRotation(OverLength(first), 0), LookAlong(first, kUp)));
    const Vec3 last = FloatTruncation(OverLength(GetV(time0_)));
    // The cap keeps rounding of a unit vector from pushing Asin out of its domain.
    endAttitude_ =
        FloatTruncation(GetRotation(OverLength(Cross(last, kUp)), -FloatTruncation(Asin(std::min(1.0f, Abs(last.y))))));
}

float AirPush::WindTurnAt(float t) const
{
    const float progress = t / tJust_;
    // Value and slope both match at progress 1, so the track does not kink. Afterwards the turn
    // grows about as 1 + ln(progress): 1.70 at 2 instead of 2.
    return -(windTurnTheta_ * (progress <= 1 ? progress : Pow(progress, 0.01f) * 100 - 99));
}

Quat AirPush::AttitudeAt(float t) const
{
    return Slerp(startAttitude_, endAttitude_, t / time0_);
}

} // namespace dischost::DiscPhy
