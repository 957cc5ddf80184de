/*
 * Connects a mesh to an object: `MeshFilter` holds it, and `MeshRenderer` looks it up through the
 * filter for its bounds and for drawing. A missing or destroyed mesh gives empty bounds and draws
 * nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Fields.h"

#include <utility>

namespace dischost {

std::shared_ptr<Mesh> MeshFilter::mesh()
{
    if (!IsLive(sharedMesh))
        return nullptr;
    // `own_` marks the mesh that may be changed in place. Once `sharedMesh` is assigned another
    // mesh the two differ, and the next call copies again.
    if (sharedMesh.get() != own_.get())
        SetMesh(std::make_shared<Mesh>(*sharedMesh));
    return sharedMesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh)
{
    sharedMesh = std::move(mesh);
    own_ = sharedMesh.get();
}

void MeshFilter::Declare(Fields& fields)
{
    fields("mesh", sharedMesh);
    fields("primitive", primitive_);
}

void MeshFilter::OnCreate()
{
    // The primitive is used up here even if a mesh was given, and the mesh wins.
    if (const auto primitive = std::exchange(primitive_, {}); primitive && !sharedMesh)
        sharedMesh = Mesh::Of(*primitive);
}

const Mesh* MeshRenderer::FindMesh() const
{
    // The filter is remembered once found; until then, each call searches again.
    if (!filter_)
        filter_ = sceneObject().GetComponent<MeshFilter>();
    const MeshFilter* filter = filter_.get();
    return filter && IsLive(filter->sharedMesh) ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const
{
    const Mesh* mesh = FindMesh();
    return mesh ? mesh->bounds().Transformed(transform().localToWorld()) : Bounds{};
}

void MeshRenderer::Submit(const Camera&, DrawList& list)
{
    if (const Mesh* mesh = FindMesh())
        SubmitMesh(list, *mesh, transform().localToWorld());
}

SceneObject& CreatePrimitive(Primitive primitive, Transform* parent)
{
    SceneObject& object = SceneObject::Create(std::string(NameOf(primitive)), parent);
    // Assigned directly rather than through `SetMesh`, which would mark the primitive's shared
    // mesh as this object's own and let changes reach every other user.
    object.AddComponent<MeshFilter>().sharedMesh = Mesh::Of(primitive);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Default("Lit"));
    return object;
}

} // namespace dischost
