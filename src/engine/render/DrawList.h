#pragma once

#include "engine/base/Event.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace dischost {

class Camera;

/// One mesh with one material. It owns nothing: what it points at must last until the camera has drawn.
struct Draw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 localToWorld{1};
    int subMesh = 0;
    /// These two come before the material's own values; `texture` stands for "_MainTex".
    const PropertyBlock* properties = nullptr;
    const Texture* texture = nullptr;
    bool clampTexture = false;
    /// In the mesh's own x and y, for shaders that call `Clipped`.
    std::optional<Rect> clip;
    /// If there are any, they take the place of `localToWorld`.
    std::span<const Mat4> instances;
};

/// Vertex-coloured triangles as a canvas draws them. Keep it from frame to frame: a mesh that has not changed is not
/// sent to the device again.
struct Batch {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(); ///< see `Mesh::SetGeometry`
    std::shared_ptr<Material> material;                    ///< null for the shader "UI/Default"
    std::shared_ptr<Texture> texture;                      ///< null for the material's
    std::optional<Rect> clip;                              ///< in the space of the vertices
};

/// What one camera, or the overlay, is about to draw. Opaque things come first; within each half the sorting order
/// decides, then the queue, then the distance, then who came first.
class DrawList {
public:
    struct Entry {
        Draw draw;
        int sortingOrder;
        int queue;
        float distance;
    };

    /// Passes over a draw whose mesh or material is absent or destroyed.
    void Add(const Draw& draw, int sortingOrder = 0);
    /// In the transparent queue and in the order given, whatever their materials say, as far away as their origin.
    void Add(std::span<const Batch> batches, const Mat4& localToWorld, int sortingOrder = 0);

    /// Empties it. Distances are measured along the z of `worldToCamera`.
    void Reset(const Mat4& worldToCamera);
    /// Valid until the next change.
    std::span<const Entry* const> Sorted();

private:
    void Append(const Draw& draw, int sortingOrder, int queue, Vec3 place);

    Mat4 worldToCamera_{1};
    std::vector<Entry> entries_;
    std::vector<const Entry*> sorted_;
};

/// Where things that are not renderers, such as canvases, join in: `Global<DrawSources>()`. A listener only adds to
/// the list; it runs no script and destroys nothing.
struct DrawSources {
    /// For each camera that draws. The listener minds the culling mask.
    Event<const Camera&, DrawList&> onCamera;
    /// After the last camera, over the whole screen. The world is in pixels from the bottom left, and z does not count.
    Event<DrawList&> onOverlay;
};

} // namespace dischost
