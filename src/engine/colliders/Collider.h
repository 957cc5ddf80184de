#pragma once

#include "engine/collision/CollisionWorld.h"
#include "engine/scene/Component.h"

namespace dischost {

class Mesh;

/// A static shape on its object's layer, which queries find while it is active and enabled. Any change is seen by the
/// next query. A shape with a number in it that is not finite is never hit.
class Collider : public Component {
public:
    /// Also the tag by which a course tells its kinds of ground apart.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness) { Set(bounciness_, bounciness); }

    /// Zero unless the collider is a mesh with such coordinates.
    virtual Vec2 LightMapCoordAt(const CastHit&) const { return {}; }

    void Declare(Fields& fields) override;
    void OnEnable() override { Invalidate(); }
    void OnDisable() override { Invalidate(); }
    void OnChanged(Change change) override;

protected:
    template <class T>
    void Set(T& member, T value)
    {
        member = std::move(value);
        Invalidate();
    }

private:
    friend class SceneColliders;

    virtual CollisionWorld::Shape MakeWorldShape() = 0;
    void Invalidate();

    float bounciness_ = 0;
    std::optional<ColliderId> id_; ///< while the queries know of it
    bool stale_ = false;
};

/// A collider around a point of its object. Its sizes are in the object's own space, and scale with it.
class SolidCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center) { Set(center_, center); }

    void Declare(Fields& fields) override;

private:
    Vec3 center_{};
};

class BoxCollider final : public SolidCollider {
public:
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size) { Set(size_, size); }

    void Declare(Fields& fields) override;

private:
    CollisionWorld::Shape MakeWorldShape() override;

    Vec3 size_{1};
};

/// It stays round: the largest of its object's scales counts.
class SphereCollider final : public SolidCollider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) { Set(radius_, radius); }

    void Declare(Fields& fields) override;

private:
    CollisionWorld::Shape MakeWorldShape() override;

    float radius_ = 0.5f;
};

class CapsuleCollider final : public SolidCollider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) { Set(radius_, radius); }
    /// From tip to tip.
    float height() const { return height_; }
    void SetHeight(float height) { Set(height_, height); }
    /// The axis that it lies along: 0 for x, 1 for y, 2 for z. Any other throws.
    int direction() const { return direction_; }
    void SetDirection(int direction);

    void Declare(Fields& fields) override;

private:
    CollisionWorld::Shape MakeWorldShape() override;

    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

/// The triangles of a mesh, from both sides. It keeps a copy: after rewriting the mesh, set it again.
class MeshCollider final : public Collider {
public:
    /// Without one it takes that of the MeshFilter beside it.
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { Set(mesh_, std::move(mesh)); }

    Vec2 LightMapCoordAt(const CastHit& hit) const override;
    void Declare(Fields& fields) override;

private:
    CollisionWorld::Shape MakeWorldShape() override;

    std::shared_ptr<Mesh> mesh_;
    std::vector<Vec2> cornerUv_; ///< three to a triangle, or none
};

/// Makes the four known to scene files and scripts.
void RegisterColliderTypes();

} // namespace dischost
