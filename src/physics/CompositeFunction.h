#pragma once

#include "physics/IFunction.h"

#include <memory>
#include <vector>

namespace dischost::DiscPhy {

/// The phases of one shot on one time line. A time on a boundary belongs to the earlier phase, and a time outside the
/// line to the first or the last. Asking an empty line about a time throws.
class CompositeFunction {
public:
    IFunction& AddFunc(std::unique_ptr<IFunction> func);
    /// Takes note of the phases' durations. Shortening a phase moves nothing until this or AddFunc is called.
    void resetTimeLine();

    float GetTime() const { return times_.back(); }
    /// That of the first phase that has one.
    float GetAnchorPosY() const;

    Vec3 GetP(float t) const;
    Vec3 GetV(float t) const;
    Quat GetR(float t) const;
    bool OnGround(float t) const;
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
