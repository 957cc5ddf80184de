#include "physics/CollisionManager.h"

namespace dischost::DiscPhy {
namespace {

constexpr float kInterval = PhyConst::phyUpdateInterval;

/// Stands the disc on whatever lies under it.
Vec3 SeatedCenter(const Course& course, const Sample& now)
{
    const auto ground = course.GroundAt(XZ(now.pos), course.layers().all());
    const Vec3 normal = ground ? ground->hit.normal : kUp;
    const Vec3 axis = DiscAxis(now.rotation);
    const Vec3 rim = UnitOrZero(Cross(axis, UnitOrZero(Cross(normal, axis)))) * course.constants.radius;
    return SeatOnRim(ground ? AtHeight(XZ(now.pos), ground->height) : now.pos, normal, rim);
}

bool RimIsBelow(const Course& course, const Sample& now, const Ground& terrain)
{
    const float clearance = now.pos.y - terrain.height;
    // No rim reaches farther down than its radius, which spares most samples the sine.
    if (clearance > Abs(course.constants.radius))
        return false;
    return clearance < Sin(Acos(std::min(1.0f, Dot(DiscAxis(now.rotation), kUp)))) * course.constants.radius;
}

/// A sweep ignores what it starts in. For a disc that is inside something already, the step is taken again from
/// farther back, and the contact is reported as happening now.
std::optional<CastHit> ContactAlreadyMade(const Course& course, const Sample& now, Quat nextRotation)
{
    const LayerMask solids = course.layers().solids();
    const auto terrain = course.TerrainAt(XZ(now.pos));
    const bool below = terrain && RimIsBelow(course, now, *terrain);
    if (!below && !course.colliders().BoxOverlaps(course.DiscBox(now.pos, nextRotation), solids))
        return std::nullopt;

    const float step = Length(now.v) * kInterval;
    auto hit = course.colliders().BoxCast(course.DiscBox(now.pos - now.v * kInterval, nextRotation), now.v, step + step,
                                          solids);
    if (!hit && below)
        hit = terrain->hit;
    if (hit) {
        hit->point = SeatedCenter(course, now);
        hit->distance = 0;
    }
    return hit;
}

} // namespace

std::optional<CastHit> CollisionManager::GetCollision(const Course& course, bool onGround, const Sample& now,
                                                      const Sample& next)
{
    const CollisionQueries& colliders = course.colliders();
    const CourseLayers& layers = course.layers();
    const Vec3 way = (next.pos - now.pos) / kInterval;
    const float step = Length(way) * kInterval;
    const OrientedBox box = course.DiscBox(now.pos, next.rotation);

    std::optional<CastHit> hit;
    if (onGround) {
        hit = colliders.BoxCast(course.DiscBox(now.pos, now.rotation), now.v, Length(now.v) * kInterval,
                                layers.all() & ~MaskOf(layers.terrain));
    } else {
        hit = colliders.BoxCast(box, way, step * 1.1f, layers.all() & ~MaskOf(layers.leaf));
        if (!hit)
            hit = ContactAlreadyMade(course, now, next.rotation);
    }
    return hit ? hit : colliders.BoxCast(box, way, step, MaskOf(layers.leaf));
}

} // namespace dischost::DiscPhy
