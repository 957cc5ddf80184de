#pragma once

#include "physics/CompositeFunction.h"
#include "physics/LuckyDunk.h"
#include "physics/phases/AirNormal.h"

namespace dischost::DiscPhy {

inline constexpr std::size_t kMaxPhases = 1000;
inline constexpr std::size_t kMaxSamples = 100'000;

/// All that is known of a computed shot. As it is made, it is the absence of one.
struct Trajectory {
    /// The phase in which the disc reached the basket.
    struct LastPhase {
        float time = 0;            ///< had it not been cut short
        float collideLength = 0;   ///< of its path; 0 unless the disc went inside
        float noCollideLength = 0; ///< likewise, had it not been cut short
    };

    /// Ends with the dunk, if there is one.
    float GetTime() const { return dunk ? dunk->time : funcs.GetTime(); }
    /// At a fraction of that time.
    Vec3 GetPos(const Course& course, float fraction) const;
    std::vector<Vec3> GetPosArr(const Course& course) const;
    std::vector<Vec3> GetNoCollisionPosArr() const;

    CompositeFunction funcs;
    std::vector<Sample> samples;
    std::vector<float> seg;     ///< when each phase starts, and when the shot ends if that is after the last sample
    std::vector<int> segLayer;  ///< hit codes
    std::vector<float> segLine; ///< the times of the landings that the aim line marks
    bool hitTarget = false;
    bool hitTrunk = false;
    bool hitLeaf = false;
    LastPhase lastPhase;
    /// A normal throw's flight as if only the ground were in its way.
    std::optional<AirNormal> notCollisionLine;
    std::optional<LuckyDunk> dunk;
};

} // namespace dischost::DiscPhy
