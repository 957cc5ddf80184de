/*
 * Keeps a list of enabled canvases and, derived from it, a list of the roots among them. Changes
 * only mark the roots as stale; the next call of roots() sorts them out. Update() then fits and
 * batches each root, and the draw callbacks hand over the batches that are ready, so it has to run
 * before drawing.
 */
#include "engine/canvas/Canvases.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/MemoryReserve.h"
#include "engine/canvas/GlyphAtlas.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace dischost {
namespace {

/// Null stands for the overlay.
bool IsDrawnBy(const Canvas& root, const Camera* camera)
{
    if (root.isOverlay() || !camera)
        return root.isOverlay() && !camera;
    // A world canvas shows in every camera whose mask has its layer; the remaining mode also needs
    // the camera to be its own.
    return (root.renderMode == RenderMode::World || root.worldCamera.get() == camera) &&
           (camera->cullingMask & MaskOf(root.sceneObject().layer()));
}

} // namespace

Canvases::Canvases() : sources_(Global<DrawSources>())
{
    // The callbacks capture this object, which is also the key that the destructor removes them
    // by.
    sources_.onCamera.Add([this](const Camera& camera, DrawList& list) { Submit(&camera, list); }, this);
    sources_.onOverlay.Add([this](DrawList& list) { Submit(nullptr, list); }, this);
}

Canvases::~Canvases()
{
    sources_.onCamera.Remove(this);
    sources_.onOverlay.Remove(this);
}

void Canvases::Update()
{
    FitToScreen();
    if (roots_.empty())
        return;
    // When the glyph atlas starts again, so must the texts that were already done.
    const GlyphAtlas& atlas = Global<GlyphAtlas>();
    // Batching one root can restart the atlas and spoil the glyph places in roots done before it.
    // If the generation goes from 4 to 5 on the second root, another pass invalidates and batches
    // them all, until a pass ends with the generation it began with.
    do {
        const bool glyphsMoved = std::exchange(atlasGeneration_, atlas.generation()) != atlas.generation();
        for (Canvas* root : std::vector(roots_)) {
            if (glyphsMoved)
                root->content().Invalidate();
            UpdateBatches(*root);
        }
    } while (atlasGeneration_ != atlas.generation());
}

void Canvases::UpdateBatches(Canvas& root)
{
    // Caught for each root, so that one failure leaves the others to be batched.
    try {
        root.content().UpdateBatches();
    } catch (const std::exception& e) {
        // Memory runs out here first when a scene has more to show than a phone can hold.
        Log::Error("scene \"{}\": {}: the canvas cannot be drawn: {}", Global<World>().sceneName, root.name(),
                   MemoryReserve::Explain(e));
    }
}

void Canvases::FitToScreen()
{
    for (Canvas* root : roots())
        Log::Failures([&] { root->FitToScreen(); });
}

std::span<Canvas* const> Canvases::roots()
{
    // A canvas that is no longer a root drops its content, since its graphics now belong to the
    // root above it.
    if (std::exchange(rootsStale_, false)) {
        roots_.clear();
        for (Canvas* canvas : enabled_) {
            if (&canvas->rootCanvas() == canvas) {
                roots_.push_back(canvas);
                canvas->content().Invalidate();
            } else {
                canvas->content().Clear();
            }
        }
    }
    return roots_;
}

const std::shared_ptr<Material>& Canvases::defaultMaterial()
{
    if (!IsLive(defaultMaterial_)) {
        defaultMaterial_ = std::make_shared<Material>("UI/Default");
        defaultMaterial_->SetName("Default UI Material");
    }
    return defaultMaterial_;
}

void Canvases::Add(Canvas& canvas)
{
    enabled_.push_back(&canvas);
    InvalidateAll();
}

void Canvases::Remove(Canvas& canvas)
{
    std::erase(enabled_, &canvas);
    // Submit() reads this list without going through roots(), so the pointer has to go at once and
    // cannot wait for the stale flag.
    std::erase(roots_, &canvas);
    InvalidateAll();
}

void Canvases::Submit(const Camera* camera, DrawList& list) const
{
    for (Canvas* root : roots_)
        if (IsDrawnBy(*root, camera))
            for (const CanvasContent::Layer& layer : root->content().drawnLayers())
                list.Add(layer.batches, root->transform().localToWorld(), layer.sortingOrder);
}

} // namespace dischost
