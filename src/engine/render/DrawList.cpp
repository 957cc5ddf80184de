/*
 * Collects what is to be drawn with its distance from the camera, and sorts it on demand. Reset
 * must come first for each view, because Append measures with the matrix set there. Sorted then
 * orders pointers to the entries, which later additions can invalidate.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <tuple>

namespace dischost {

void DrawList::Add(const Draw& draw, int sortingOrder)
{
    if (!draw.mesh || !draw.material)
        return;
    // Instances are sorted as one, by the place of the first.
    const Mat4& placed = draw.instances.empty() ? draw.localToWorld : draw.instances.front();
    Append(draw, sortingOrder, draw.material->renderQueue, TransformPoint(placed, draw.mesh->bounds().center()));
}

void DrawList::Add(std::span<const Batch> batches, const Mat4& localToWorld, int sortingOrder)
{
    for (const Batch& batch : batches) {
        if (!batch.mesh)
            continue;
        const Draw draw{
            .mesh = batch.mesh.get(),
            .material = IsLive(batch.material) ? batch.material.get() : Material::Default("UI/Default").get(),
            .localToWorld = localToWorld,
            .texture = batch.texture.get(),
            .clampTexture = true,
            .clip = batch.clip,
        };
        Append(draw, sortingOrder, RenderQueue::kTransparent, Vec3(localToWorld[3]));
    }
}

void DrawList::Append(const Draw& draw, int sortingOrder, int queue, Vec3 place)
{
    if (draw.mesh->IsDestroyed() || draw.material->IsDestroyed())
        return;
    // NaN would break the sort.
    const float distance = TransformPoint(worldToCamera_, place).z;
    entries_.push_back({draw, sortingOrder, queue, std::isnan(distance) ? 0 : distance});
}

void DrawList::Reset(const Mat4& worldToCamera)
{
    worldToCamera_ = worldToCamera;
    entries_.clear();
}

std::span<const DrawList::Entry* const> DrawList::Sorted()
{
    sorted_.clear();
    for (const Entry& entry : entries_)
        sorted_.push_back(&entry);
    // The distance is negated for transparent things so that far ones come first and near ones
    // blend over them. The sort is not stable, so the address decides last: the entries lie in one
    // vector, where a lower address was added earlier.
    std::ranges::sort(sorted_, {}, [](const Entry* e) {
        const bool transparent = e->queue > RenderQueue::kLastOpaque;
        return std::tuple(transparent, e->sortingOrder, e->queue, transparent ? -e->distance : e->distance, e);
    });
    return sorted_;
}

} // namespace dischost
