#pragma once

#include "engine/base/Global.h"
#include "physics/Course.h"
#include "physics/Geometry.h"
#include "physics/GroundType.h"

/// The host's one course, for the scripts and the course view. The simulation itself is handed its course.
namespace dischost::PhysicsHelper {

using DiscPhy::CalcVector3XZSqrDistance;
using DiscPhy::GetTypeGroundType;

inline DiscPhy::Course& course()
{
    struct HostCourse : DiscPhy::Course {
        HostCourse() : Course(Global<ServerStaticData>(), Global<PhyConst>()) {}
    };
    return Global<HostCourse>();
}

inline Vec3 GetTargetPos()
{
    return course().targetPos;
}

inline void UpdateTargetPos(Vec3 pos)
{
    course().targetPos = pos;
}

/// Of the terrain, the water or the layer "air". NoTerrainHeight off the course, and everywhere until a
/// PhyDataManager has been initialised.
inline float GetTerrainHeight(float x, float z)
{
    return course().GetTerrainHeight(x, z);
}

} // namespace dischost::PhysicsHelper
