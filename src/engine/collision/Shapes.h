#pragma once

#include "engine/math/Rotation.h"

namespace dischost {

struct OrientedBox {
    Vec3 center{};
    Vec3 halfExtents{};
    Quat rotation = kNoRotation; ///< of any length but zero
};

/// Everything within `radius` of the line from `a` to `b`.
struct Capsule {
    Vec3 a{};
    Vec3 b{};
    float radius = 0;
};

/// A sphere is a capsule whose ends meet.
inline Capsule Sphere(Vec3 center, float radius)
{
    return {center, center, radius};
}

/// Solid from both sides.
struct Triangle {
    Vec3 a{};
    Vec3 b{};
    Vec3 c{};
};

} // namespace dischost
