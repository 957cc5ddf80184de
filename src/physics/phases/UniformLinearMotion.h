#pragma once

#include "physics/Geometry.h"
#include "physics/IFunction.h"

namespace dischost::DiscPhy {

/// Carries the disc in a straight line from its last sample to a contact. It reports the velocity and the spin that it
/// started with.
class UniformLinearMotion final : public PhaseModel {
public:
    /// `duration` is above 0.
    UniformLinearMotion(const StateData& start, Vec3 end, float duration) : start_(start), end_(end)
    {
        traits_ = start.traits;
        traits_.isSkip = traits_.isRoller = false;
        traits_.initCurl = 0;
        time_ = duration;
    }

    Vec3 GetP(float t) const override { return (end_ - start_.pos) / time_ * t + start_.pos; }
    Vec3 GetV(float) const override { return start_.v; }
    Vec3 GetDeltaR(float, Vec3) const override { return start_.deltaR; }

    Quat GetR(float t, Vec3) const override
    {
        return Product(GetRotation(UnitOrZero(start_.deltaR), Length(start_.deltaR) * t), start_.rotation);
    }

    void SetTime(float t) override
    {
        end_ = GetP(t);
        time_ = t;
    }

private:
    StateData start_;
    Vec3 end_;
};

} // namespace dischost::DiscPhy
