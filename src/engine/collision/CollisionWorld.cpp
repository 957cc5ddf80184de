/*
 * Keeps colliders by id and answers ray casts, box casts and overlap tests on them. Add and Remove
 * drop the tree, and the next query builds it again, so that query writes to shared state although
 * it is const and must not run beside another. Each query turns its input into a mover for the
 * exact tests and a probe for the tree, which picks the colliders worth testing. A mesh is
 * searched a second time, through its own tree of triangles.
 */
#include "engine/collision/CollisionWorld.h"

#include "engine/collision/ShapeCast.h"

#include <algorithm>
#include <tuple>

namespace dischost {
namespace {

using Kind = Contact::Kind;

/// Empty unless the box is finite. Rounded outwards.
Bounds Around(glm::dvec3 center, glm::dvec3 reach)
{
    // The margin outweighs the rounding to float below: a center at 100 with a reach of 1 gains
    // about 0.0001.
    reach += (glm::abs(center) + reach) * 1e-6;
    const Bounds bounds{Vec3(center - reach), Vec3(center + reach)};
    return IsFinite(bounds.min) && IsFinite(bounds.max) ? bounds : Bounds{};
}

Bounds BoundsOf(const OrientedBox& box)
{
    return Around(box.center, ReachOf(AxesOf(box), box.halfExtents));
}

Bounds BoundsOf(const Capsule& capsule)
{
    const glm::dvec3 a(capsule.a), b(capsule.b);
    // A segment from (0, 0, 0) to (0, 2, 0) with radius 0.5 has its middle at (0, 1, 0) and
    // reaches (0.5, 1.5, 0.5). A radius that is negative or NaN fails the comparison and gives
    // empty bounds.
    return capsule.radius >= 0 ? Around((a + b) * 0.5, glm::abs(b - a) * 0.5 + double{capsule.radius}) : Bounds{};
}

Bounds BoundsOf(const CollisionWorld::Mesh& mesh)
{
    // Empty bounds keep a null mesh out of the tree, which is why the queries can dereference a
    // mesh unchecked.
    return mesh ? mesh->bounds() : Bounds{};
}

std::optional<glm::dvec3> HeadingOf(Vec3 direction, float maxDistance)
{
    const double length = glm::length(glm::dvec3(direction));
    // Written as a negation so that NaN is refused too. An infinite `maxDistance` passes.
    if (!(length > 0 && std::isfinite(length) && maxDistance > 0))
        return std::nullopt;
    return glm::dvec3(direction) / length;
}

/// Rounds to single precision. A zero loses its sign, so that hits which compare equal are equal in every bit.
Vec3 Rounded(glm::dvec3 v)
{
    return Vec3(v) + 0.0f;
}

/// Hits at one distance are told apart by what they report, never by which was found first.
bool Precedes(const CastHit& a, const CastHit& b)
{
    const auto key = [](const CastHit& hit) {
        // The collider's id is left out because it depends on the order of adding. The minus sign
        // favours the surface that faces further up: of two hits alike in distance, layer and
        // bounciness, a normal with y = 1 beats one with y = 0.5.
        return std::tuple(hit.distance, hit.layer, hit.bounciness, -hit.normal.y, hit.normal.x, hit.normal.z,
                          hit.point.y, hit.point.x, hit.point.z, hit.triangle);
    };
    return key(a) < key(b);
}

// `distance` starts as the limit of the search and follows the best hit. Search holds a reference
// to it, so each hit that is taken narrows what is still visited.
struct NearestHit {
    float distance;
    std::optional<CastHit> hit;

    void Offer(const CastHit& candidate)
    {
        if (hit && !Precedes(candidate, *hit))
            return;
        hit = candidate;
        distance = candidate.distance;
    }
};

template <class Mover>
Contact AgainstSolid(const Mover& mover, const CollisionWorld::Shape& shape)
{
    const auto* box = std::get_if<OrientedBox>(&shape);
    return box ? mover.Against(*box) : mover.Against(std::get<Capsule>(shape));
}

} // namespace

ColliderId CollisionWorld::Add(Shape shape, int layer, float bounciness)
{
    // A new slot goes through the free list as well, so both cases continue alike. The id freed
    // last is given out first: after removing 2 and then 5, the next collider gets 5.
    if (freeIds_.empty()) {
        freeIds_.push_back(static_cast<ColliderId>(bodies_.size()));
        bodies_.emplace_back();
    }
    const ColliderId id = freeIds_.back();
    freeIds_.pop_back();
    bodies_[id] = Body{std::move(shape), layer, bounciness};
    tree_.reset();
    return id;
}

void CollisionWorld::Remove(ColliderId id)
{
    // Freeing an id twice would list it twice, and two later colliders would then share it.
    if (id >= bodies_.size() || !bodies_[id])
        return;
    bodies_[id].reset();
    freeIds_.push_back(id);
    tree_.reset();
}

std::optional<CastHit> CollisionWorld::RayCast(const Ray& ray, float maxDistance, LayerMask layers) const
{
    const auto heading = HeadingOf(ray.direction, maxDistance);
    if (!heading || !IsFinite(ray.origin))
        return std::nullopt;
    return Cast(MovingPoint(ray.origin, *heading, maxDistance), {ray.origin, {}, Vec3(*heading), layers}, maxDistance);
}

std::optional<CastHit> CollisionWorld::BoxCast(const OrientedBox& box, Vec3 direction, float maxDistance,
                                               LayerMask layers) const
{
    const auto heading = HeadingOf(direction, maxDistance);
    if (!heading)
        return std::nullopt;
    const MovingBox mover(box, *heading, maxDistance);
    const Vec3 reach = mover.reach();
    // Infinity or NaN in either the center or the reach carries into the sum, so one test covers
    // both.
    if (!IsFinite(box.center + reach))
        return std::nullopt;
    return Cast(mover, {box.center, reach, Vec3(*heading), layers}, maxDistance);
}

bool CollisionWorld::BoxOverlaps(const OrientedBox& box, LayerMask layers) const
{
    const MovingBox still(box, {}, 0);
    const Vec3 reach = still.reach();
    if (!IsFinite(box.center + reach))
        return false;
    const Bvh::Probe probe(box.center, reach, {}, layers);
    // With no direction and no distance, a test can only report a miss or an overlap at the start.
    // The first overlap makes the visitor return false and ends the search, hence the negation.
    return !tree().Search(probe, 0, [&](ColliderId id) {
        const auto* mesh = std::get_if<Mesh>(&bodies_[id]->shape);
        if (!mesh)
            return AgainstSolid(still, bodies_[id]->shape).kind == Kind::Miss;
        return (*mesh)->tree().Search(
            probe, 0, [&](std::uint32_t i) { return still.Against((*mesh)->triangles()[i]).kind == Kind::Miss; });
    });
}

const Bvh& CollisionWorld::tree() const
{
    if (tree_)
        return *tree_;
    std::vector<BoundedItem> items;
    // The id doubles as the item's index, so the tree's visitors receive ids.
    for (ColliderId id = 0; id < bodies_.size(); ++id) {
        if (!bodies_[id])
            continue;
        const Bounds bounds = std::visit([](const auto& shape) { return BoundsOf(shape); }, bodies_[id]->shape);
        if (!bounds.IsEmpty())
            items.push_back({bounds, id, MaskOf(bodies_[id]->layer)});
    }
    return tree_.emplace(std::move(items));
}

template <class Mover>
std::optional<CastHit> CollisionWorld::Cast(const Mover& mover, const Bvh::Probe& probe, float maxDistance) const
{
    NearestHit nearest{maxDistance};
    tree().Search(probe, nearest.distance, [&](ColliderId id) {
        const Body& body = *bodies_[id];
        // Kept apart until the whole collider is known not to overlap the start.
        NearestHit own{nearest.distance};
        const auto offer = [&](const Contact& contact, int triangle) {
            if (contact.kind == Kind::Hit)
                own.Offer({Rounded(contact.point), Rounded(contact.normal / glm::length(contact.normal)),
                           static_cast<float>(contact.distance) + 0.0f, body.layer, body.bounciness, id, triangle,
                           Vec2(contact.barycentric)});
            // An overlap ends the search of a mesh and makes `startsOutside` false, which discards
            // the hits its other triangles gave. A miss lets the search go on.
            return contact.kind != Kind::OverlapsAtStart;
        };
        const auto* mesh = std::get_if<Mesh>(&body.shape);
        const auto offerTriangle = [&](std::uint32_t i) {
            return offer(mover.Against((*mesh)->triangles()[i]), static_cast<int>(i));
        };
        // Shortening `own.distance` cannot hide an overlap, since the probe touches such a
        // triangle at distance 0 already.
        const bool startsOutside = mesh ? (*mesh)->tree().Search(probe, own.distance, offerTriangle)
                                        : offer(AgainstSolid(mover, body.shape), -1);
        // The mover still tests up to the full `maxDistance`, so `own` may hold a hit at 4 when
        // the nearest is at 3. This second comparison turns it down.
        if (startsOutside && own.hit)
            nearest.Offer(*own.hit);
        return true;
    });
    return nearest.hit;
}

} // namespace dischost
