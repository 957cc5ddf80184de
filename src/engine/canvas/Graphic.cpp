#include "engine/canvas/Graphic.h"

#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/MemoryReserve.h"
#include "engine/canvas/Canvases.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"

namespace dischost {

void Graphic::SetTint(Color tint)
{
    if (std::exchange(tint_, tint) != tint)
        InvalidateCanvas();
}

std::shared_ptr<Material> Graphic::material() const
{
    return IsLive(material_) ? material_ : Global<Canvases>().defaultMaterial();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material)
{
    material_ = std::move(material);
    SetMaterialDirty();
}

void Graphic::SetMeshDirty()
{
    meshDirty_ = true;
    InvalidateCanvas();
}

const MeshBuilder& Graphic::mesh()
{
    if (const Rect rect = transform().rect(); meshDirty_ || meshRect_ != rect || IsMeshOutdated()) {
        meshDirty_ = false;
        meshRect_ = rect;
        Rebuild();
    }
    return mesh_;
}

void Graphic::Declare(Fields& fields)
{
    fields("color", color_);
    fields("material", material_);
    fields("raycastTarget", raycastTarget);
}

void Graphic::FillMesh(MeshBuilder& mesh)
{
    mesh.AddRect(transform().rect(), ToColor32(color_));
}

void Graphic::Rebuild()
{
    ++Global<Canvases>().stats.meshRebuilds;
    mesh_.Clear();
    try {
        FillMesh(mesh_);
        mesh_.Validate();
        const auto& components = sceneObject().components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (auto* effect = dynamic_cast<MeshEffect*>(components[i].get()); effect && effect->enabled()) {
                effect->ModifyMesh(mesh_);
                mesh_.Validate();
            }
        }
    } catch (const std::exception& e) {
        Log::Error("scene \"{}\": {}: {}", Global<World>().sceneName, name(), MemoryReserve::Explain(e));
        mesh_.Clear();
    }
}

void MeshEffect::SetMeshDirty()
{
    if (Graphic* graphic = sceneObject().GetComponent<Graphic>())
        graphic->SetMeshDirty();
}

} // namespace dischost
