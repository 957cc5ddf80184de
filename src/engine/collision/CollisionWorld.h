#pragma once

#include "engine/collision/CollisionQueries.h"
#include "engine/collision/TriangleMesh.h"

#include <memory>
#include <variant>

namespace dischost {

/// Static colliders. The tests are exact, with no margins, and their answers are bit-identical on every platform and
/// whatever the order in which the colliders were added. Only the first query after a change allocates.
class CollisionWorld final : public CollisionQueries {
public:
    using Mesh = std::shared_ptr<const TriangleMesh>;
    /// In world space.
    using Shape = std::variant<OrientedBox, Capsule, Mesh>;

    /// A shape that is not finite, or a null mesh, is never hit. The ids of removed colliders are given out again.
    ColliderId Add(Shape shape, int layer, float bounciness);
    void Remove(ColliderId id);

    std::optional<CastHit> RayCast(const Ray& ray, float maxDistance, LayerMask layers) const override;
    std::optional<CastHit> BoxCast(const OrientedBox& box, Vec3 direction, float maxDistance,
                                   LayerMask layers) const override;
    bool BoxOverlaps(const OrientedBox& box, LayerMask layers) const override;

private:
    struct Body {
        Shape shape;
        int layer = 0;
        float bounciness = 0;
    };

    const Bvh& tree() const;

    template <class Mover>
    std::optional<CastHit> Cast(const Mover& mover, const Bvh::Probe& probe, float maxDistance) const;

    std::vector<std::optional<Body>> bodies_; ///< by id
    std::vector<ColliderId> freeIds_;
    mutable std::optional<Bvh> tree_;
};

} // namespace dischost
