#pragma once

#include "physics/CallParas.h"
#include "physics/Course.h"
#include "physics/IFunction.h"

namespace dischost::DiscPhy {

/// The flight of a putt: a plain throw whose ground track the wind turns about the release point.
class AirPush final : public PhaseModel {
public:
    AirPush(const Course& course, const CallParas& paras);

    Vec3 GetP(float t) const override;
    Vec3 GetV(float t) const override;
    Quat GetR(float t, Vec3 v) const override;
    Vec3 GetDeltaR(float t, Vec3 v) const override;
    Vec3 GetNormal(float) const override { return kUp; }
    float GetAnchorPosY() const override { return anchorY_; }

private:
    void Orient();
    float WindTurnAt(float t) const;
    Quat AttitudeAt(float t) const;

    Vec3 startPos_;
    float anchorY_;
    Vec3 realV_{}; ///< the horizontal velocity at the release
    float vy_ = 0;
    float windTurnTheta_ = 0; ///< the wind has turned the track this far
    float tJust_ = 0;         ///< by this time, and hardly turns it afterwards
    float time0_ = 0;         ///< when the disc is back at the anchor's height
    Quat startAttitude_ = kNoRotation;
    Quat endAttitude_ = kNoRotation;
};

} // namespace dischost::DiscPhy
