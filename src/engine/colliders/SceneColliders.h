#pragma once

#include "engine/colliders/Collider.h"

namespace dischost {

/// Answers queries from the scene's colliders as they stand: `Global<SceneColliders>()`. Changes are only noted as
/// they happen, and worked in by the next query.
class SceneColliders final : public CollisionQueries {
public:
    std::optional<CastHit> RayCast(const Ray& ray, float maxDistance, LayerMask layers) const override;
    std::optional<CastHit> BoxCast(const OrientedBox& box, Vec3 direction, float maxDistance,
                                   LayerMask layers) const override;
    bool BoxOverlaps(const OrientedBox& box, LayerMask layers) const override;

    /// For a hit that has just been found.
    Collider& ColliderOf(const CastHit& hit) const { return *owners_.at(hit.collider); }
    /// Where a ray's hit on a mesh lies in the mesh's light map; zero for any other.
    Vec2 LightMapCoordOf(const CastHit& hit) const { return ColliderOf(hit).LightMapCoordAt(hit); }

    /// How many rays have been cast so far.
    std::int64_t rayCount() const { return rayCount_; }

private:
    friend class Collider;

    void Invalidate(Collider& collider);
    const CollisionWorld& Current() const;

    mutable CollisionWorld world_;
    mutable std::vector<Handle<Collider>> owners_; ///< by id
    mutable std::vector<Handle<Collider>> stale_;
    mutable std::int64_t rayCount_ = 0;
};

} // namespace dischost
