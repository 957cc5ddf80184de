/*
 * Evaluates a normal throw at any time from a horizontal track and a separate height curve.
 * Callers pass shot seconds, and each method divides them by kTimeScale, because the curves, the
 * spin and the attitude all run on model time.
 */
#include "physics/phases/AirNormal.h"

namespace dischost::DiscPhy {

Vec3 AirNormal::GetP(float t) const
{
    const float time = t / kTimeScale;
    return AtHeight(track_.PositionAt(time), height_.GetYByTime(time));
}

Vec3 AirNormal::GetV(float t) const
{
    const float time = std::min(t, time_) / kTimeScale;
    // The curves give metres per model second, so the result is divided by the scale once more.
    // The time stops at time_, which holds the final velocity for later times.
    return AtHeight(track_.VelocityAt(time), height_.GetYvByTime(time)) / kTimeScale;
}

Quat AirNormal::GetR(float t, Vec3 v) const
{
    const float time = t / kTimeScale;
    const float top = height_.timeZ1st;
    // Up to the top the roll eases from the curl angle to the fade angle: the weight is 0 at the
    // start, 0.5 halfway and 1 at the top. After that the attitude turns steadily, to reach
    // endAttitude_ at time0_.
    const Quat attitude = time > top ? Slerp(topAttitude_, endAttitude_, (time - top) / (time0_ - top))
                                     : Banked(v, Mix(-curlAngle_, -fadeAngle_, (1 - Cos(time * kPi / top)) * 0.5f));
    return Product(attitude, Spin(time * omega_));
}

Vec3 AirNormal::GetDeltaR(float t, Vec3 v) const
{
    return DiscAxis(GetR(t, v)) * omega_ / kTimeScale;
}

float AirNormal::GetAnchorPosY() const
{
    // Always by the third power, though shorter throws fall by another.
    return Pow(track_.time1st + track_.time2nd - height_.timeZ1st, 3) * height_.z2ndSegk + height_.rise.p3;
}

AirNormal AirNormal::TruncatedCopy() const
{
    // Starting from a full copy carries the flags over. A new float member needs its own line
    // below, or it keeps its full precision.
    AirNormal copy = *this;
    copy.track_ = FloatTruncation(track_);
    copy.height_ = FloatTruncation(height_);
    copy.time_ = FloatTruncation(time_);
    copy.time0_ = FloatTruncation(time0_);
    copy.omega_ = FloatTruncation(omega_);
    copy.curlAngle_ = FloatTruncation(curlAngle_);
    copy.fadeAngle_ = FloatTruncation(fadeAngle_);
    copy.topAttitude_ = FloatTruncation(topAttitude_);
    copy.endAttitude_ = FloatTruncation(endAttitude_);
    for (float* value :
         {&copy.traits_.initCurl, &copy.traits_.initFade, &copy.traits_.initOffset, &copy.traits_.cAlpha})
        *value = FloatTruncation(*value);
    return copy;
}

Quat AirNormal::Banked(Vec3 v, float roll)
{
    const Vec3 forward = Unit(v);
    return Product(GetRotation(forward, roll), GetRotation(Unit(Cross(forward, kUp)), PitchOf(v)));
}

} // namespace dischost::DiscPhy
