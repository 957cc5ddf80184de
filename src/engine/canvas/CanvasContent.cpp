/*
 * Flattens the objects below a root canvas into layers of items, then turns each layer into
 * batches in the root's space. Collect walks the hierarchy depth first, passing the canvas, clip,
 * alpha and raycast blocking down by value, so a branch cannot affect its siblings. Invalidate
 * marks both stages stale; layers redoes the first when asked, and UpdateBatches the second, after
 * calling layers. Items hold plain pointers to graphics and canvases, so they must be collected
 * again once the scene has changed.
 */
#include "engine/canvas/CanvasContent.h"

#include "engine/base/Global.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/Graphic.h"
#include "engine/math/Bounds.h"

#include <algorithm>

namespace dischost {
namespace {

Rect Transformed(const Rect& rect, const Mat4& m)
{
    if (rect.width < 0 || rect.height < 0)
        return {};
    const Bounds bounds = Bounds{Vec3(rect.min(), 0), Vec3(rect.max(), 0)}.Transformed(m);
    return Rect::Between(bounds.min, bounds.max);
}

Rect Intersection(const Rect& a, const Rect& b)
{
    return a.Overlaps(b) ? Rect::Between(glm::max(a.min(), b.min()), glm::min(a.max(), b.max())) : Rect{};
}

/// The elements on one object. Of several that are alike, the first counts.
struct Elements {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectClip* clip = nullptr;

    template <class T>
    static bool Take(T*& slot, CanvasElement& element)
    {
        // A filled slot takes no more, so the first of a kind wins, and true means that the
        // element was just stored.
        return !slot && (slot = dynamic_cast<T*>(&element));
    }

    bool Take(CanvasElement& element)
    {
        // A disabled canvas is still taken, because Collect must see it to hide the whole branch;
        // other disabled elements have no effect.
        if (!element.isActiveAndEnabled())
            return Take(canvas, element);
        return Take(graphic, element) || Take(group, element) || Take(clip, element) || Take(canvas, element);
    }
};

} // namespace

void CanvasContent::Clear()
{
    layers_.clear();
    Invalidate();
}

std::span<const CanvasContent::Layer> CanvasContent::layers()
{
    if (std::exchange(itemsStale_, false)) {
        // AddToBatches uses this matrix too, so batching has to come after it is refreshed.
        worldToRoot_ = root_.transform().worldToLocal();
        layerCount_ = 0;
        Collect(root_.transform(), {}, 0);
        layers_.resize(layerCount_);
    }
    return layers_;
}

void CanvasContent::UpdateBatches()
{
    if (!std::exchange(batchesStale_, false))
        return;
    ++Global<Canvases>().stats.batchings;
    layers();
    for (Layer& layer : layers_) {
        for (const Item& item : layer.items)
            AddToBatches(item);
        // Finished per layer, so that meshes of different layers never share a batch.
        batcher_.Finish(layer.batches);
    }
}

void CanvasContent::Collect(Transform& transform, Item inherited, std::size_t layer)
{
    if (!transform.sceneObject().activeInHierarchy())
        return;
    Elements own;
    // The first component is passed over, so each object must have at least one.
    for (const auto& component : std::span(transform.sceneObject().components()).subspan(1))
        if (auto* element = dynamic_cast<CanvasElement*>(component.get()); element && own.Take(*element))
            if (element->root_.get() != &root_)
                element->root_ = root_;

    if (own.canvas) {
        if (!own.canvas->isActiveAndEnabled())
            return;
        inherited.canvas = own.canvas;
        // A canvas with its own sorting leaves the clips above it behind, but still inherits alpha
        // and raycast blocking.
        if (own.canvas == &root_ || own.canvas->overrideSorting()) {
            layer = AddLayer(own.canvas->sortingOrder());
            inherited.clip.reset();
        }
    }
    if (own.group) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        inherited.alpha *= Clamp01(own.group->alpha());
        inherited.blocksRaycasts &= own.group->blocksRaycasts();
    }
    if (own.graphic && inherited.canvas) {
        inherited.graphic = own.graphic;
        layers_[layer].items.push_back(inherited);
    }
    // Handled after the object's own graphic, so a clip cuts what is below it and not that
    // graphic. Nested clips intersect.
    if (own.clip) {
        const Rect clip = Transformed(transform.rect(), worldToRoot_ * transform.localToWorld());
        inherited.clip = inherited.clip ? Intersection(*inherited.clip, clip) : clip;
    }
    for (Transform* child : transform.children())
        Collect(*child, inherited, layer);
}

std::size_t CanvasContent::AddLayer(int sortingOrder)
{
    // Growing may move the layers, so Collect must hold an index and not a reference.
    layers_.resize(std::max(layers_.size(), layerCount_ + 1));
    layers_[layerCount_].sortingOrder = sortingOrder;
    layers_[layerCount_].items.clear();
    return layerCount_++;
}

void CanvasContent::AddToBatches(const Item& item)
{
    Graphic& graphic = *item.graphic;
    const Color tint = graphic.tint() * Color{1, 1, 1, item.alpha};
    if (!(tint.a > 0))
        return;

    const MeshBuilder& mesh = graphic.mesh();
    AddToBatches(item, tint, mesh, graphic.material(), graphic.mainTexture());
    for (const GraphicLayer& layer : graphic.layers())
        AddToBatches(item, tint, layer.mesh, layer.material, layer.texture);
}

void CanvasContent::AddToBatches(const Item& item, Color tint, const MeshBuilder& mesh,
                                 const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture)
{
    // Works on a copy, as the graphic's mesh has to stay in its own space for the next batching.
    placed_ = mesh;
    const Mat4 toRoot = worldToRoot_ * item.graphic->transform().localToWorld();
    const bool isTinted = tint != Color{};
    bool shows = false;
    for (ColoredVertex& vertex : placed_.vertices) {
        vertex.position = TransformPoint(toRoot, vertex.position);
        if (isTinted)
            vertex.color = ToColor32(ToColor(vertex.color) * tint);
        shows |= vertex.color.a > 0;
    }

    // Another material may well draw what has no alpha.
    if (!shows && material == Global<Canvases>().defaultMaterial())
        return;
    // The clip and the placed mesh are both in the root's space by now, so they can be compared
    // directly.
    if (item.clip) {
        if (!item.clip->Overlaps(placed_.Extent()))
            return;
        placed_.ClipTo(*item.clip);
    }
    if (!placed_.indices.empty())
        batcher_.Add(placed_, material, texture);
}

} // namespace dischost
