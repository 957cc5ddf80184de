#pragma once

#include "engine/collision/Shapes.h"
#include "engine/math/LayerMask.h"

#include <optional>

namespace dischost {

using ColliderId = std::uint32_t;

struct CastHit {
    Vec3 point{};       ///< on the collider; the middle of the patch where a box lands flat
    Vec3 normal{};      ///< of length 1, out of the collider and against the cast
    float distance = 0; ///< travelled, in metres
    int layer = 0;
    float bounciness = 0;
    ColliderId collider = 0;
    int triangle = -1;  ///< which triangle of a mesh
    Vec2 barycentric{}; ///< the weights of its second and third corner, for a ray
};

/// The three questions that are put to static colliders, in world space. A direction may have any length. A cast of
/// no length finds nothing, and neither does a query with a number in it that is not finite, but for `maxDistance`.
class CollisionQueries {
public:
    virtual ~CollisionQueries() = default;

    /// The first surface along the ray. A solid that the ray starts in is ignored.
    virtual std::optional<CastHit> RayCast(const Ray& ray, float maxDistance, LayerMask layers) const = 0;

    /// First contact of `box` moved along `direction`. A collider that the box already overlaps is ignored, all of it.
    virtual std::optional<CastHit> BoxCast(const OrientedBox& box, Vec3 direction, float maxDistance,
                                           LayerMask layers) const = 0;

    /// Touching counts. A mesh is only its surface.
    virtual bool BoxOverlaps(const OrientedBox& box, LayerMask layers) const = 0;
};

} // namespace dischost
