/*
 * Answers ray and box queries against a collision world that is brought up to date only when
 * asked. Invalidate takes an outdated shape out at once and lists its collider; Current, which
 * every query goes through, empties that list and adds fresh shapes.
 */
#include "engine/colliders/SceneColliders.h"

#include "engine/scene/SceneObject.h"

#include <utility>

namespace dischost {

std::optional<CastHit> SceneColliders::RayCast(const Ray& ray, float maxDistance, LayerMask layers) const
{
    ++rayCount_;
    return Current().RayCast(ray, maxDistance, layers);
}

std::optional<CastHit> SceneColliders::BoxCast(const OrientedBox& box, Vec3 direction, float maxDistance,
                                               LayerMask layers) const
{
    return Current().BoxCast(box, direction, maxDistance, layers);
}

bool SceneColliders::BoxOverlaps(const OrientedBox& box, LayerMask layers) const
{
    return Current().BoxOverlaps(box, layers);
}

void SceneColliders::Invalidate(Collider& collider)
{
    // Clearing the id along with the removal keeps a second call from removing it twice.
    if (const auto id = std::exchange(collider.id_, std::nullopt))
        world_.Remove(*id);
    if (collider.stale_)
        return;
    // Scenes may come and go without a single query.
    if (stale_.size() == stale_.capacity()) {
        // A full list first drops the colliders that are gone, then makes room for twice the rest,
        // so the sweep stays rare.
        std::erase_if(stale_, [](const Handle<Collider>& handle) { return !handle; });
        stale_.reserve(2 * stale_.size());
    }
    // Marked only once it is listed: when memory runs out, a collider that is not listed must be tried again.
    stale_.push_back(collider);
    collider.stale_ = true;
}

const CollisionWorld& SceneColliders::Current() const
{
    while (!stale_.empty()) {
        Collider* collider = stale_.back().get();
        stale_.pop_back();
        if (!collider)
            continue;
        // Cleared even for an inactive collider, or enabling it later would not list it again.
        collider->stale_ = false;
        if (!collider->isActiveAndEnabled())
            continue;
        const ColliderId id =
            world_.Add(collider->MakeWorldShape(), collider->sceneObject().layer(), collider->bounciness());
        collider->id_ = id;
        // Ids serve as indices here, and the list never shrinks.
        owners_.resize(std::max<std::size_t>(owners_.size(), id + 1));
        owners_[id] = collider;
    }
    return world_;
}

} // namespace dischost
