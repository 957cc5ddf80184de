/*
 * Shapes the meshes of the mark to the terrain. OnStart collects them and takes the vertices of
 * the first; RefreshVertices then recomputes the heights in that one list and hands it to each
 * mesh.
 */
#include "view/TargetMarkVerticesHelper.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"
#include "engine/render/MeshRenderer.h"
#include "view/CameraMathUtils.h"
#include "view/PhysicsHelper.h"

namespace dischost {

void TargetMarkVerticesHelper::RefreshVertices(float size, Vec3 pos, Vec3 wind)
{
    constexpr float kDepth = 0.2f;
    for (const auto& mesh : meshes_)
        if (mesh->vertices().size() != vertices_.size())
            Fail("the target mark \"{}\" has {} vertices, but its mesh \"{}\" has {}", name(), vertices_.size(),
                 mesh->name(), mesh->vertexCount());

    // A wind of (-3, 0, 0) gives atan2(3, 0), a quarter turn, which points against the wind.
    const float heading = std::atan2(-wind.x, -wind.z);
    for (Vec3& vertex : vertices_) {
        const Vec3 world = CameraMathUtils::RotateVectorByUpAxis(vertex, heading) * size + pos;
        // With the ground at 5, pos.y at 4 and a size of 2 this is 0.4, which ends up at 4.8. x
        // and z stay, so a refresh does not build on the one before.
        vertex.y = (PhysicsHelper::GetTerrainHeight(world.x, world.z) - pos.y - kDepth) / size;
    }
    for (const auto& mesh : meshes_)
        mesh->SetVertices(vertices_);
}

void TargetMarkVerticesHelper::Declare(Fields& fields)
{
    fields("objs", objs);
    fields("imgRenderers", imgRenderers);
}

void TargetMarkVerticesHelper::OnStart()
{
    for (const Handle<SceneObject>& object : *objs)
        if (MeshFilter* filter = object ? object->GetComponent<MeshFilter>() : nullptr; filter && filter->mesh())
            meshes_.push_back(filter->mesh());
    if (!meshes_.empty())
        vertices_ = meshes_.front()->vertices();
    imgMaterials_.Take(*imgRenderers);
}

} // namespace dischost
