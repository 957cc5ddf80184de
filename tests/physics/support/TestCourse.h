#pragma once

#include "engine/collision/CollisionWorld.h"
#include "physics/PhyDataManager.h"

namespace dischost {

enum TestLayer : int { kTerrain, kWall, kWater, kLeaf, kTrunk, kTarget, kTargetBottom, kAir };

inline constexpr float kFairway = 0.5001f;
inline constexpr float kSand = 0.05f;
inline constexpr float kBark = 0.3f; ///< no ground type

/// An empty course with a simulation on it, which needs nothing of the host.
struct TestCourse {
    TestCourse();
    TestCourse(const TestCourse&) = delete;

    /// Lets other colliders answer the simulation.
    void Use(const CollisionQueries& colliders);
    void AddBox(int layer, Vec3 center, Vec3 size, float bounciness);
    /// Level, at height 0.
    void AddGround(float bounciness = kFairway) { AddBox(kTerrain, {0, -1, 0}, {2048, 2, 2048}, bounciness); }

    CollisionWorld world;
    ServerStaticData tuning;
    PhyConst constants;
    DiscPhy::Course course{tuning, constants};
    PhyDataManager shots{course};
};

} // namespace dischost
