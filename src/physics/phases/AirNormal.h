#pragma once

#include "physics/CallParas.h"
#include "physics/Course.h"
#include "physics/IFunction.h"
#include "physics/phases/FlightPath.h"

namespace dischost::DiscPhy {

/// The flight of a normal throw. It is not stepped: the whole path is laid out at the release, to end with the disc
/// resting on its rim at the aim point.
class AirNormal final : public PhaseModel {
public:
    AirNormal(const Course& course, const CallParas& paras);

    Vec3 GetP(float t) const override;
    Vec3 GetV(float t) const override;
    Quat GetR(float t, Vec3 v) const override;
    Vec3 GetDeltaR(float t, Vec3 v) const override;
    float GetAnchorPosY() const override;

    /// The same flight with every number of its path cut to five decimals, from which the aim line is drawn.
    AirNormal TruncatedCopy() const;

private:
    class Setup;

    static constexpr float kTimeScale = PhyConst::airNormalTimes;

    /// The attitude of a disc that flies along `v`, rolled to one side.
    static Quat Banked(Vec3 v, float roll);

    GroundTrack track_;
    HeightCurve height_;
    float time0_ = 0;     ///< the model's time at the aim point
    float omega_ = 0;     ///< the spin, in radians to the model's second
    float curlAngle_ = 0; ///< against the roll at the release
    float fadeAngle_ = 0; ///< against the roll at the top
    Quat topAttitude_ = kNoRotation;
    Quat endAttitude_ = kNoRotation;
};

} // namespace dischost::DiscPhy
