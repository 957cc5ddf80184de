/*
 * Bends a mesh over the terrain by rewriting its vertices. OnStart keeps a copy of them;
 * OnLateUpdate compares the transform with that of the frame before and, on a change, has Drape
 * work from that copy, so errors do not add up.
 */
#include "view/ShadowMeshOnGround.h"

#include "engine/render/MeshRenderer.h"
#include "view/PhysicsHelper.h"

namespace dischost {
namespace {

constexpr float kLift = 0.002f;

template <class T>
bool Differs(const T& a, const T& b)
{
    for (int i = 0; i < a.length(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-4f)
            return true;
    return false;
}

} // namespace

void ShadowMeshOnGround::OnStart()
{
    if (MeshFilter* filter = sceneObject().GetComponent<MeshFilter>())
        mesh_ = filter->mesh();
    if (mesh_)
        vertices_ = mesh_->vertices();
}

void ShadowMeshOnGround::OnLateUpdate()
{
    if (!IsLive(mesh_))
        return;
    const Vec3 position = transform().position();
    const Quat rotation = transform().rotation();
    if (Differs(position, lastPos_) || Differs(rotation, lastRot_))
        Drape(position, rotation);
    // Drape has already turned the vertices, so a rotation left here would turn them twice.
    transform().SetRotation(kNoRotation);
    lastPos_ = position;
    lastRot_ = rotation;
}

void ShadowMeshOnGround::Drape(Vec3 position, Quat rotation)
{
    const Vec3 scale = transform().localScale();
    newVertices_.clear();
    for (const Vec3& vertex : vertices_) {
        const Vec3 turned = rotation * vertex;
        const Vec3 world = position + scale * turned;
        const float ground = PhysicsHelper::GetTerrainHeight(world.x, world.z);
        // With the ground at 9.5, the object at 10 and a y scale of 2 this gives -0.249, which the
        // transform puts at 9.502.
        newVertices_.emplace_back(turned.x, (ground - position.y + kLift) / scale.y, turned.z);
    }
    mesh_->SetVertices(newVertices_);
}

} // namespace dischost
