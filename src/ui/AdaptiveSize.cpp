/*
 * Fits rectangles around their children from the inside out, since an outer size depends on the
 * inner ones being final. Each pass therefore walks the components it finds backwards.
 * `UpdateSize` resizes regardless of `IsCanUpdate`, while `UpdateSelfChildSize` obeys it, so
 * `SetCanUpdateSizeToChild` must be called again before each such pass.
 */
#include "ui/AdaptiveSize.h"

#include "engine/assets/Fields.h"
#include "engine/scene/World.h"

namespace dischost {

bool IsLeftOutOfLayout(const Transform& child)
{
    return child.name() == "disable";
}

RectLayout PinnedLayout(Transform& rect, Vec2 corner)
{
    RectLayout layout = rect.MakeRect().layout();
    layout.anchorMin = layout.anchorMax = layout.pivot = corner;
    return layout;
}

void AdaptiveSize::UpdateSize()
{
    for (Transform* root : Global<World>().roots()) {
        const auto all = root->sceneObject().GetComponentsInChildren<AdaptiveSize>();
        for (auto each = all.rbegin(); each != all.rend(); ++each)
            (*each)->UpdateSelfSize();
    }
}

void AdaptiveSize::SetCanUpdateSizeToChild(bool canUpdate)
{
    for (AdaptiveSize* each : sceneObject().GetComponentsInChildren<AdaptiveSize>(true))
        each->IsCanUpdate = canUpdate;
}

void AdaptiveSize::UpdateSelfChildSize()
{
    const auto all = sceneObject().GetComponentsInChildren<AdaptiveSize>(true);
    for (auto each = all.rbegin(); each != all.rend(); ++each)
        if (*each != this && (*each)->IsCanUpdate)
            (*each)->UpdateSelfSize();
}

void AdaptiveSize::UpdateSelfSize()
{
    // Measured in its own space, which also works while a pop-up is scaled to nothing.
    Transform& own = transform().MakeRect();
    std::optional<Vec2> min;
    Vec2 max(0);
    for (Transform* child : own.children()) {
        if (IsLeftOutOfLayout(*child))
            continue;
        // Pinning can move the child, so it comes before measuring.
        child->SetLayout(PinnedLayout(*child, LeftTopAnchors));
        const Vec2 origin = child->localPosition();
        const Vec2 low = origin + child->rect().min();
        const Vec2 high = origin + child->rect().max();
        // `min` is still empty for the first child, whose `high` is then taken as it is; otherwise
        // the initial 0 would win over negative corners.
        max = min ? glm::max(max, high) : high;
        min = glm::min(min.value_or(low), low);
    }

    const Vec2 low = min.value_or(Vec2(0));
    // A child from (10, -70) to (110, -20) gives 110 by 70, counted from the pivot. Reaching 30 to
    // the left of the pivot would add 30 to the width. Without children the size is 0.
    own.SetSize({std::abs(max.x) + std::max(-low.x, 0.0f), std::abs(low.y) + std::max(max.y, 0.0f)});
    IsCanUpdate = false;
}

void AdaptiveSize::Declare(Fields& fields)
{
    fields("LeftTopAnchors", LeftTopAnchors);
    fields("IsCanUpdate", IsCanUpdate);
}

} // namespace dischost
