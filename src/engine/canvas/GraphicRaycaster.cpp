#include "engine/canvas/GraphicRaycaster.h"

#include "engine/base/Global.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/Graphic.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <tuple>

namespace dischost {
namespace {

struct Hit {
    SceneObject* object;
    const Canvas* canvas;
    /// Grows in the order of drawing: overlay, camera depth, sorting order, nearness.
    std::tuple<bool, float, int, float> rank;
};

/// NaN would break the sort.
float Comparable(float x)
{
    return std::isnan(x) ? 0 : x;
}

void CollectHits(Canvas& root, Vec2 screenPoint, std::vector<Hit>& hits)
{
    const Camera* camera = root.eventCamera();
    const std::optional<Ray> ray = root.ScreenPointToRay(screenPoint);
    if (!ray || (camera && !(camera->isActiveAndEnabled() && camera->pixelRect().Contains(screenPoint))))
        return;
    const std::optional<PlaneHit> onRoot = HitPlane(root.transform(), *ray);
    const float depth = camera ? Comparable(camera->depth) : 0;
    const float nearness = camera ? -Comparable(camera->WorldToViewportPoint(root.transform().position()).z) : 0;

    for (const CanvasContent::Layer& layer : root.content().layers()) {
        for (const CanvasContent::Item& item : layer.items) {
            if (!item.graphic->raycastTarget || !item.blocksRaycasts ||
                (item.clip && !(onRoot && item.clip->Contains(onRoot->local))))
                continue;
            const Transform& rect = item.graphic->transform();
            const std::optional<PlaneHit> hit = HitPlane(rect, *ray);
            if (hit && rect.rect().Contains(hit->local) && (!camera || hit->distance >= 0))
                hits.push_back({&rect.sceneObject(), item.canvas, {!camera, depth, layer.sortingOrder, nearness}});
        }
    }
}

template <class Test>
std::vector<SceneObject*> RaycastWhere(Vec2 screenPoint, Test counts)
{
    std::vector<Hit> hits;
    for (Canvas* root : Global<Canvases>().roots())
        CollectHits(*root, screenPoint, hits);
    std::ranges::stable_sort(hits, {}, &Hit::rank);

    std::vector<SceneObject*> objects;
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit)
        if (counts(hit->canvas->sceneObject().GetComponent<GraphicRaycaster>()))
            objects.push_back(hit->object);
    return objects;
}

} // namespace

std::vector<SceneObject*> GraphicRaycaster::Raycast(Vec2 screenPoint)
{
    return RaycastWhere(screenPoint, [this](const GraphicRaycaster* caster) { return caster == this; });
}

std::vector<SceneObject*> GraphicRaycaster::RaycastAll(Vec2 screenPoint)
{
    return RaycastWhere(screenPoint, [](const GraphicRaycaster* caster) { return caster && caster->enabled(); });
}

} // namespace dischost
