#pragma once

#include "physics/IFunction.h"
#include "physics/phases/GroundMotion.h"

namespace dischost::DiscPhy {

/// The disc on the ground: it slides, rolls on its rim, falls flat and stops. All of that is stepped through when the
/// phase is made, and read back afterwards. A roll that is still going after 32 seconds just ends.
class Smooth final : public PhaseModel {
public:
    enum class Model { Roll, SettleAtOnce };

    /// `groundType` holds until the terrain says otherwise. `turn` is that of a throw that has just landed, or 0.
    Smooth(const Course& course, const CallParas& paras, const StateData& start, int groundType, float turn,
           Model model = Model::Roll);

    Vec3 GetP(float t) const override { return Interpolated(&GroundStep::pos, t); }
    Vec3 GetV(float t) const override { return Interpolated(&GroundStep::v, t); }
    Vec3 GetDeltaR(float t, Vec3) const override { return Interpolated(&GroundStep::deltaR, t); }
    Vec3 GetNormal(float t) const override { return steps_[PlaceOf(t).step].normal; }
    Quat GetR(float t, Vec3 v) const override;

private:
    /// `fraction` of the way from `step` to the next; none at either end of the phase.
    struct Place {
        std::size_t step;
        std::optional<float> fraction;
    };

    Place PlaceOf(float t) const;
    Vec3 Interpolated(Vec3 GroundStep::*field, float t) const;

    std::vector<GroundStep> steps_;
};

} // namespace dischost::DiscPhy
