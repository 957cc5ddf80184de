#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

/// A component that cameras draw while it is enabled. A subclass that overrides `Declare`, `OnEnable` or `OnDisable`
/// calls the one here too.
class Renderer : public Component {
public:
    using Materials = std::vector<std::shared_ptr<Material>>;

    int sortingOrder = 0;
    /// Values for this renderer alone, which come before those of its materials.
    PropertyBlock properties;
    /// Each time a camera sees it, before that camera draws anything. A listener may render another camera.
    Event<Camera&> onWillRender;

    /// The materials as they are, which other renderers may be using too.
    const Materials& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(Materials materials) { materials_ = std::move(materials); }
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    /// These two first replace shared materials by copies of its own, once, so that changes show on it alone.
    const Materials& materials();
    std::shared_ptr<Material> material();

    /// In the world. It is not drawn while they are empty or out of view.
    virtual Bounds bounds() const = 0;
    /// Adds its draws as `camera` sees them. It runs no script and destroys nothing.
    virtual void Submit(const Camera& camera, DrawList& list) = 0;

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Adds `mesh` once for each material: each takes the next sub-mesh, and those left over take the last again.
    /// Without a material it is drawn with the shader `fallbackShader`, if that is given.
    void SubmitMesh(DrawList& list, const Mesh& mesh, const Mat4& localToWorld, std::string_view fallbackShader = {});

private:
    void MakeOwn(std::shared_ptr<Material>& material);

    Materials materials_;
    std::vector<Handle<Material>> own_;
};

} // namespace dischost
