#pragma once

#include "physics/IFunction.h"

#include <memory>
#include <vector>

namespace dischost::DiscPhy {

/// The phases of one shot on one time line. A time on a boundary belongs to the earlier phase, and a time outside the
/// line to the first or the last. Asking an empty line about a time throws.
class CompositeFunction final : public IFunction {
public:
    /// Replaces the phases.
    void Init(std::vector<std::unique_ptr<IFunction>> funcs);
    IFunction& AddFunc(std::unique_ptr<IFunction> func);
    /// Throws when there is none.
    void RemoveLast();
    /// Takes note of the phases' durations. Shortening a phase moves nothing until this or one of the above is called.
    void resetTimeLine();

    Vec3 GetP(float t) const override;
    Vec3 GetV(float t) const override;
    Vec3 GetDeltaR(float t, Vec3 v) const override;
    Vec3 GetNormal(float t) const override;
    Quat GetR(float t, Vec3 v) const override;
    /// That of the first phase that has one.
    float GetAnchorPosY() const override;
    const PhaseTraits& TraitsAt(float t) const override { return MomentAt(t).func.TraitsAt(0); }
    float GetTime() const override { return times_.back(); }
    /// Does nothing: the phases decide how long the line is.
    void SetTime(float) override {}

    Quat GetR(float t) const { return GetR(t, GetV(t)); }
    Sample GetSample(float t) const;
    StateData GetState(float t) const;

private:
    struct Moment {
        const IFunction& func;
        float t;
    };

    Moment MomentAt(float t) const;

    std::vector<std::unique_ptr<IFunction>> funcs_;
    std::vector<float> times_{0}; ///< when each phase starts, and when the last one ends
};

} // namespace dischost::DiscPhy
