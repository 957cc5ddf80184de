/*
 * Answers the ray, box sweep and overlap questions of CollisionQueries with Bullet. The
 * constructor turns each piece into a shape and a collision object that carries the layer as its
 * user index and the bounciness as its restitution, and the two casts read both back into a
 * CastHit. Bullet keeps plain pointers to shapes, meshes and objects, so the class owns them in
 * containers that leave them where they are. No step is simulated; the world is only asked.
 */
#include "physics/bullet/BulletColliders.h"

#include <btBulletCollisionCommon.h>

#include <deque>

namespace dischost {
namespace {

/// Bullet rounds the corners of its shapes by this much.
constexpr float kMargin = 0.001f;

btVector3 ToBullet(Vec3 v)
{
    return {v.x, v.y, v.z};
}

btTransform ToBullet(Vec3 position, Quat q)
{
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(position));
}

Vec3 FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

struct Box : btBoxShape {
    explicit Box(const OrientedBox& box) : btBoxShape(ToBullet(box.halfExtents)) { setMargin(kMargin); }
};

template <class Callback>
void Aim(Callback& callback, LayerMask layers)
{
    // Bullet wants each side's group to be in the other side's mask. With all bits set here and in
    // the mask of each object, the layers asked for decide alone.
    callback.m_collisionFilterGroup = -1;
    callback.m_collisionFilterMask = static_cast<int>(layers);
}

CastHit HitOn(const btCollisionObject& object, const btVector3& point, const btVector3& normal, float distance)
{
    return {FromBullet(point), glm::normalize(FromBullet(normal)), distance, object.getUserIndex(),
            object.getRestitution()};
}

class BulletColliders final : public CollisionQueries {
public:
    explicit BulletColliders(std::span<const Piece> pieces)
    {
        for (const Piece& piece : pieces) {
            btCollisionObject& object = objects_.emplace_back();
            object.setWorldTransform(std::visit([&](const auto& shape) { return AddShape(shape); }, piece.shape));
            // AddShape has just pushed the shape of this object to the back, so this must come
            // after the line above.
            object.setCollisionShape(shapes_.back().get());
            object.setUserIndex(piece.layer);
            object.setRestitution(piece.bounciness);
            world_.addCollisionObject(&object, static_cast<int>(MaskOf(piece.layer)), -1);
        }
        // Rebalances the trees once all objects are in, which makes the queries faster but does
        // not change what they find.
        broadphase_.optimize();
    }

    std::optional<CastHit> RayCast(const Ray& ray, float maxDistance, LayerMask layers) const override
    {
        const btVector3 from = ToBullet(ray.origin), to = from + ToBullet(Normalized(ray.direction) * maxDistance);
        btCollisionWorld::ClosestRayResultCallback found(from, to);
        Aim(found, layers);
        world_.rayTest(from, to, found);
        if (!found.hasHit())
            return std::nullopt;
        return HitOn(*found.m_collisionObject, found.m_hitPointWorld, found.m_hitNormalWorld,
                     found.m_closestHitFraction * maxDistance);
    }

    std::optional<CastHit> BoxCast(const OrientedBox& box, Vec3 direction, float maxDistance,
                                   LayerMask layers) const override
    {
        struct Found : btCollisionWorld::ClosestConvexResultCallback {
            using ClosestConvexResultCallback::ClosestConvexResultCallback;

            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool inWorld) override
            {
                // A fraction of 0 means that the box touches the collider where it starts. Such a
                // hit is passed over, and the closest one found so far stays as it is.
                return result.m_hitFraction > 0 ? ClosestConvexResultCallback::addSingleResult(result, inWorld) : 1;
            }
        };

        const Vec3 end = box.center + Normalized(direction) * maxDistance;
        // Holds for a distance of 0 and also for one too small to change the centre in single
        // precision.
        if (end == box.center)
            return std::nullopt;
        const Box shape(box);
        Found found(ToBullet(box.center), ToBullet(end));
        Aim(found, layers);
        world_.convexSweepTest(&shape, ToBullet(box.center, box.rotation), ToBullet(end, box.rotation), found);
        if (!found.hasHit())
            return std::nullopt;
        return HitOn(*found.m_hitCollisionObject, found.m_hitPointWorld, found.m_hitNormalWorld,
                     found.m_closestHitFraction * maxDistance);
    }

    bool BoxOverlaps(const OrientedBox& box, LayerMask layers) const override
    {
        struct Found : btCollisionWorld::ContactResultCallback {
            bool touches = false;

            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override
            {
                // Bullet also reports points that are close but still apart, with a distance above
                // 0; these do not count.
                touches = touches || point.getDistance() <= 0;
                return 0;
            }
        } found;

        Box shape(box);
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(ToBullet(box.center, box.rotation));
        Aim(found, layers);
        world_.contactTest(&probe, found);
        return found.touches;
    }

private:
    btTransform AddShape(const OrientedBox& box)
    {
        shapes_.push_back(std::make_unique<Box>(box));
        return ToBullet(box.center, box.rotation);
    }

    btTransform AddShape(const Capsule& capsule)
    {
        // Bullet's capsule stands along y, and its height is measured between the centres of its
        // round ends, without the radii. So it is centred between a and b and turned from up onto
        // their line.
        shapes_.push_back(std::make_unique<btCapsuleShape>(capsule.radius, glm::distance(capsule.a, capsule.b)));
        return ToBullet((capsule.a + capsule.b) * 0.5f, FromToRotation(kUp, capsule.b - capsule.a));
    }

    btTransform AddShape(const CollisionWorld::Mesh& mesh)
    {
        btTriangleMesh& triangles = meshes_.emplace_back();
        for (const Triangle& t : mesh->triangles())
            triangles.addTriangle(ToBullet(t.a), ToBullet(t.b), ToBullet(t.c));
        // The shape keeps a pointer to the triangles, which is why meshes_ holds them. Their
        // corners are already in world space, so the object needs no transform.
        shapes_.push_back(std::make_unique<btBvhTriangleMeshShape>(&triangles, true));
        return btTransform::getIdentity();
    }

    // Members are destroyed from the last to the first. The world goes before the objects, shapes
    // and helpers it points to, and its destructor still visits the objects, so it has to stay
    // last.
    std::deque<btTriangleMesh> meshes_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::deque<btCollisionObject> objects_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    // The queries are const, but Bullet's contactTest is not.
    mutable btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
};

} // namespace

std::unique_ptr<CollisionQueries> MakeBulletColliders(std::span<const Piece> pieces)
{
    return std::make_unique<BulletColliders>(pieces);
}

} // namespace dischost
