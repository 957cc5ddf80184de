#pragma once

#include "physics/Course.h"
#include "physics/Shot.h"

namespace dischost::DiscPhy {

struct Trajectory;

/// Turns a near miss into a dunk. Nothing is simulated again: the shot is ended at its nearest pass, and its path is
/// stretched and turned about the start until that pass touches the basket.
struct LuckyDunk {
    std::size_t index = 0; ///< of the sample nearest the basket
    float time = 0;
    Vec2 center{};
    float scale = 1;
    float angle = 0;

    /// Where the disc is shown instead of at `pos`: never in the terrain.
    Vec3 GetAfterLuckyDunkPos(const Course& course, Vec3 pos, Quat rotation) const;
};

/// Gives the trajectory its dunk, if the shot may have one and came close enough.
void CheckSatisfiedLuckyDunk(const Course& course, const Shot& shot, Trajectory& trajectory);

} // namespace dischost::DiscPhy
