#pragma once

#include "engine/canvas/Canvas.h"

namespace dischost {

/// Keeps the root canvases up to date and hands their batches to whoever draws: `Global<Canvases>()`.
class Canvases {
public:
    /// Counted from the start.
    struct Stats {
        std::int64_t meshRebuilds = 0;
        std::int64_t batchings = 0;
    };

    Canvases();
    ~Canvases();

    /// Once a frame, before drawing: fits the canvases to the screen, and rebuilds and batches what has changed.
    void Update();
    void FitToScreen();

    /// The enabled ones, the oldest first. Valid until the scene changes.
    std::span<Canvas* const> roots();

    const std::shared_ptr<Material>& defaultMaterial();

    Stats stats;

private:
    void UpdateBatches(Canvas& root);
    friend class Canvas;
    friend class CanvasElement;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// For when anything may have moved from one root to another.
    void InvalidateAll() { rootsStale_ = true; }
    void Submit(const Camera* camera, DrawList& list) const;

    DrawSources& sources_;
    std::vector<Canvas*> enabled_;
    std::vector<Canvas*> roots_;
    std::shared_ptr<Material> defaultMaterial_;
    int atlasGeneration_ = 0;
    bool rootsStale_ = false;
};

/// Adds the canvas components and widgets, and the asset type "font".
void RegisterCanvasTypes();

} // namespace dischost
