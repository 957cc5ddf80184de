#pragma once

#include "engine/canvas/Batcher.h"
#include "engine/scene/Transform.h"

namespace dischost {

class Canvas;
class Graphic;

/// What a root canvas shows, flattened for drawing and for the pointer. It is worked out again only after a change.
class CanvasContent {
public:
    struct Item {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr; ///< the nearest
        std::optional<Rect> clip; ///< in the root's space
        float alpha = 1;
        bool blocksRaycasts = true;
    };

    /// The root's own graphics, or those of a canvas that overrides the sorting.
    struct Layer {
        int sortingOrder = 0;
        std::vector<Item> items;    ///< from the back
        std::vector<Batch> batches; ///< in the root's space, as of the last `UpdateBatches`
    };

    explicit CanvasContent(Canvas& root) : root_(root) {}

    void Invalidate() { itemsStale_ = batchesStale_ = true; }
    void Clear();

    /// In the order of the hierarchy. Valid until the scene changes.
    std::span<const Layer> layers();
    /// The same without catching up: only the batches may be used.
    std::span<const Layer> drawnLayers() const { return layers_; }
    void UpdateBatches();

private:
    void Collect(Transform& transform, Item inherited, std::size_t layer);
    std::size_t AddLayer(int sortingOrder);
    void AddToBatches(const Item& item);
    void AddToBatches(const Item& item, Color tint, const MeshBuilder& mesh, const std::shared_ptr<Material>& material,
                      const std::shared_ptr<Texture>& texture);

    Canvas& root_;
    std::vector<Layer> layers_;
    std::size_t layerCount_ = 0;
    Mat4 worldToRoot_{1};
    Batcher batcher_;
    MeshBuilder placed_;
    bool itemsStale_ = true;
    bool batchesStale_ = true;
};

} // namespace dischost
