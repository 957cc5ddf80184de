/*
 * Describes colliders to the collision world as shapes in world space. Setters, enabling,
 * disabling and moving do not rebuild anything: they call Invalidate, and SceneColliders asks for
 * MakeWorldShape when a query next needs it. Each shape has its object's placement and scale
 * worked in, which is why a move makes it stale.
 */
#include "engine/colliders/Collider.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/colliders/SceneColliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

void Collider::Declare(Fields& fields)
{
    fields("bounciness", bounciness_);
}

void Collider::OnChanged(Change change)
{
    // The shape holds world positions and is added under its layer, so either change outdates it.
    if (change == Change::Placement || change == Change::Layer)
        Invalidate();
}

void Collider::Invalidate()
{
    Global<SceneColliders>().Invalidate(*this);
}

void SolidCollider::Declare(Fields& fields)
{
    Collider::Declare(fields);
    fields("center", center_);
}

void BoxCollider::Declare(Fields& fields)
{
    SolidCollider::Declare(fields);
    fields("size", size_);
}

CollisionWorld::Shape BoxCollider::MakeWorldShape()
{
    const Transform& place = transform();
    // OrientedBox takes half sizes, and a mirrored scale must not make them negative: size 2 at
    // scale -3 gives 3.
    return OrientedBox{place.TransformPoint(center()), glm::abs(size_ * place.worldScale()) * 0.5f, place.rotation()};
}

void SphereCollider::Declare(Fields& fields)
{
    SolidCollider::Declare(fields);
    fields("radius", radius_);
}

CollisionWorld::Shape SphereCollider::MakeWorldShape()
{
    const Vec3 scale = glm::abs(transform().worldScale());
    return Sphere(transform().TransformPoint(center()), std::abs(radius_) * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::SetDirection(int direction)
{
    if (direction < 0 || direction > 2)
        Fail("a capsule's direction is 0, 1 or 2, not {}", direction);
    Set(direction_, direction);
}

void CapsuleCollider::Declare(Fields& fields)
{
    SolidCollider::Declare(fields);
    fields("radius", radius_);
    fields("height", height_);
    fields("direction", direction_);
}

CollisionWorld::Shape CapsuleCollider::MakeWorldShape()
{
    // A scene file can hold any number.
    const int along = std::clamp(direction_, 0, 2);
    const Vec3 scale = glm::abs(transform().worldScale());
    // The thickness follows the larger scale of the two axes across the capsule. For direction 1
    // these are 2 and 0.
    const float radius = std::abs(radius_) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    Vec3 toEnd{};
    // Half the height less the round cap: height 2 and radius 0.5 put the ends 0.5 from the
    // middle. A height below the diameter gives 0, and so a sphere.
    toEnd[along] = std::max(std::abs(height_) * scale[along] / 2 - radius, 0.0f);
    toEnd = transform().rotation() * toEnd;
    const Vec3 middle = transform().TransformPoint(center());
    return Capsule{middle - toEnd, middle + toEnd, radius};
}

Vec2 MeshCollider::LightMapCoordAt(const CastHit& hit) const
{
    // Corners lie three to a triangle, so triangle 2 starts at 6. Without coordinates the list is
    // empty and the answer is zero.
    const std::size_t first = 3 * static_cast<std::size_t>(hit.triangle);
    if (first >= cornerUv_.size())
        return {};
    const Vec2 *uv = &cornerUv_[first], weights = hit.barycentric;
    // The weights belong to the second and third corner, and the first has the rest: 0.25 and 0.25
    // leave it 0.5.
    return uv[0] + (uv[1] - uv[0]) * weights.x + (uv[2] - uv[0]) * weights.y;
}

void MeshCollider::Declare(Fields& fields)
{
    Collider::Declare(fields);
    fields("mesh", mesh_);
}

CollisionWorld::Shape MeshCollider::MakeWorldShape()
{
    const auto* filter = sceneObject().GetComponent<MeshFilter>();
    // The collider's own mesh wins over the filter's. With neither, the pointer is null and the
    // shape is an empty mesh.
    const Mesh* mesh = mesh_ || !filter ? mesh_.get() : filter->sharedMesh.get();
    cornerUv_.clear();
    if (!mesh || mesh->IsDestroyed())
        return CollisionWorld::Mesh();

    const std::vector<std::uint32_t> indices(mesh->triangles().begin(), mesh->triangles().end());
    // Copied out in the order of the triangles, so that a hit's triangle number finds its corners.
    if (!mesh->lightMapUv().empty())
        for (std::uint32_t index : indices)
            cornerUv_.push_back(mesh->lightMapUv()[index]);
    std::vector<Vec3> vertices = mesh->vertices();
    for (Vec3& vertex : vertices)
        vertex = transform().TransformPoint(vertex);
    return std::make_shared<TriangleMesh>(vertices, indices);
}

void RegisterColliderTypes()
{
    Global<ComponentTypes>()
        .Add<BoxCollider>("BoxCollider")
        .Add<SphereCollider>("SphereCollider")
        .Add<CapsuleCollider>("CapsuleCollider")
        .Add<MeshCollider>("MeshCollider");
}

} // namespace dischost
