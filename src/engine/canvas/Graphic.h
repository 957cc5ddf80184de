#pragma once

#include "engine/canvas/CanvasElement.h"
#include "engine/canvas/MeshBuilder.h"

namespace dischost {

class Material;
class Texture;

/// A part of a graphic that needs a material or a texture of its own. Its mesh must pass `Validate`.
struct GraphicLayer {
    MeshBuilder mesh;
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> texture;
};

/// Something that a canvas draws: a mesh with one texture and one material. A subclass fills the mesh, and marks it
/// dirty whenever it would come out differently; a new colour or rectangle does that by itself.
class Graphic : public CanvasElement {
public:
    /// Whether the pointer hits its rectangle.
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(Color color) { SetMeshInput(color_, color); }
    /// Multiplies the colours of the finished mesh. It is how a widget shows its state.
    Color tint() const { return tint_; }
    void SetTint(Color tint);

    /// Never null: without one of its own, the "Default UI Material" that all graphics share.
    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> material);
    /// Null draws plain white.
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

    void SetMeshDirty();
    /// For when `mainTexture` is another.
    void SetMaterialDirty() { InvalidateCanvas(); }

    /// In its own space and after its effects; rebuilt first if dirty. Empty when that failed, which is logged.
    const MeshBuilder& mesh();
    /// Drawn in order over `mesh` and rebuilt with it, but left alone by effects.
    virtual std::span<const GraphicLayer> layers() const { return {}; }

    void Declare(Fields& fields) override;
    /// Its mesh and its place in the canvas's batches.
    std::uint64_t Footprint() const override { return kMeshBytes; }

protected:
    /// `mesh` comes empty. By default its rectangle, in its colour.
    virtual void FillMesh(MeshBuilder& mesh);
    /// Whether something that the mesh was made from has changed without telling.
    virtual bool IsMeshOutdated() const { return false; }

    template <class T>
    void SetMeshInput(T& member, T value)
    {
        if (member != value) {
            member = std::move(value);
            SetMeshDirty();
        }
    }

private:
    static constexpr std::uint64_t kMeshBytes = 1024;

    void Rebuild();

    Color color_;
    Color tint_;
    std::shared_ptr<Material> material_;
    MeshBuilder mesh_;
    Rect meshRect_;
    bool meshDirty_ = true;
};

/// Changes the mesh of the graphic on its object each time that is rebuilt, in the order of the components.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(MeshBuilder& mesh) = 0;

    /// For when a setting of the effect has changed.
    void SetMeshDirty();

    void OnEnable() override { SetMeshDirty(); }
    void OnDisable() override { SetMeshDirty(); }
};

} // namespace dischost
