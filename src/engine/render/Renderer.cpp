/*
 * Keeps a renderer's materials, turns them into draws and lists the renderer globally while it is
 * enabled. Shared access hands the materials out as they are, while materials() and material()
 * pass them through MakeOwn first.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/render/EnabledList.h"

namespace dischost {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (materials_.empty())
        materials_.emplace_back();
    materials_.front() = std::move(material);
}

const Renderer::Materials& Renderer::materials()
{
    for (std::shared_ptr<Material>& material : materials_)
        MakeOwn(material);
    return materials_;
}

std::shared_ptr<Material> Renderer::material()
{
    if (!materials_.empty())
        MakeOwn(materials_.front());
    return sharedMaterial();
}

void Renderer::MakeOwn(std::shared_ptr<Material>& material)
{
    // A null or destroyed material stays as it is, and so does a copy made by an earlier call.
    // Without the second test each call would copy again, and pointers handed out before would
    // stop affecting this renderer.
    if (!IsLive(material) || std::ranges::find(own_, material.get(), &Handle<Material>::get) != own_.end())
        return;
    material = material->Copy();
    std::erase(own_, nullptr);
    own_.emplace_back(*material);
}

void Renderer::SubmitMesh(DrawList& list, const Mesh& mesh, const Mat4& localToWorld, std::string_view fallbackShader)
{
    Draw draw{.mesh = &mesh, .localToWorld = localToWorld, .properties = &properties};
    if (!IsLive(sharedMaterial()) && !fallbackShader.empty()) {
        draw.material = Material::Default(fallbackShader).get();
        list.Add(draw, sortingOrder);
    }
    for (const std::shared_ptr<Material>& material : materials_) {
        draw.material = material.get();
        list.Add(draw, sortingOrder);
        // With 2 sub-meshes and 3 materials the index goes 0, min(1, 1) = 1, min(2, 1) = 1.
        draw.subMesh = std::min(draw.subMesh + 1, mesh.subMeshCount() - 1);
    }
}

void Renderer::Declare(Fields& fields)
{
    fields("materials", materials_);
    fields("sortingOrder", sortingOrder);
}

void Renderer::OnEnable()
{
    Global<EnabledList<Renderer>>().Add(*this);
}

void Renderer::OnDisable()
{
    Global<EnabledList<Renderer>>().Remove(*this);
}

} // namespace dischost
