#pragma once

#include "physics/CallParas.h"
#include "physics/Course.h"
#include "physics/IFunction.h"
#include "physics/phases/Arc.h"

namespace dischost::DiscPhy {

/// A throw that lands early and to one side, and covers the rest of the way from there.
class ArcLaunch : public PhaseModel {
public:
    Vec3 GetP(float t) const override { return arc_.PositionAt(t); }
    Vec3 GetV(float t) const override { return arc_.VelocityAt(t); }
    Vec3 GetDeltaR(float t, Vec3 v) const override { return DiscAxis(GetR(t, v)) * omega_; }
    Vec3 GetNormal(float) const override { return kUp; }
    float GetAnchorPosY() const override { return 0; }

protected:
    struct Plan;

    Arc arc_;
    float omega_ = 0; ///< rad/s
};

/// Lands the disc on its edge.
class AirRoller final : public ArcLaunch {
public:
    AirRoller(const Course& course, const CallParas& paras);

    Quat GetR(float t, Vec3 v) const override;

private:
    static float SpinRate(const Plan& plan, float length);
    void Orient(const Plan& plan);

    Quat startAttitude_ = kNoRotation;
    Quat endAttitude_ = kNoRotation;
};

/// Lands the disc fast and nearly flat.
class AirSkip final : public ArcLaunch {
public:
    AirSkip(const Course& course, const CallParas& paras);

    Quat GetR(float t, Vec3 v) const override;

private:
    float startRoll_ = 0;
    float landingRoll_ = 0;
};

} // namespace dischost::DiscPhy
