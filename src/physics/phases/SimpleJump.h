#pragma once

#include "physics/CallParas.h"
#include "physics/Course.h"
#include "physics/IFunction.h"
#include "physics/phases/Arc.h"

namespace dischost::DiscPhy {

/// The arc after a bounce, which curves by the disc's spin and tilt.
class SimpleJump final : public PhaseModel {
public:
    /// The traits of `start` are those of the phase that bounced. `wallTheta` is the turn that brings the disc back
    /// along a wall, or 0.
    SimpleJump(const Course& course, const CallParas& paras, const StateData& start, float wallTheta);

    Vec3 GetP(float t) const override { return arc_.PositionAt(t); }
    Vec3 GetV(float t) const override { return arc_.VelocityAt(t); }
    Quat GetR(float t, Vec3 v) const override;
    Vec3 GetDeltaR(float t, Vec3 v) const override;

private:
    float TurnFromSpin() const;

    Arc arc_;
    Quat r_;
    Vec3 deltaR_;
    Vec3 deltaRNormal_;
    float deltaRMag_;
};

} // namespace dischost::DiscPhy
