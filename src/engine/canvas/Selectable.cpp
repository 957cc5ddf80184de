/*
 * Keeps a widget's tint in step with its state and moves the selection between widgets. Pointer
 * events set flags through SetState, which recomputes the tint, while the selection itself lives
 * in the EventSystem and is asked for when needed. FindNext steps through the hierarchy and OnMove
 * searches by direction on the screen; both accept only widgets that pass IsReachable.
 */
#include "engine/canvas/Selectable.h"

#include "engine/assets/Fields.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace dischost {
namespace {

// Gathered anew at each call, root by root. FindNext depends on this order.
std::vector<Selectable*> ActiveWidgets()
{
    std::vector<Selectable*> all;
    for (const Transform* root : Global<World>().roots())
        std::ranges::copy(root->sceneObject().GetComponentsInChildren<Selectable>(), std::back_inserter(all));
    return all;
}

} // namespace

void StateColors::Declare(Fields& fields)
{
    fields("normal", normal);
    fields("highlighted", highlighted);
    fields("pressed", pressed);
    fields("disabled", disabled);
}

Selectable::Selectable()
{
    Receive({UiEvent::PointerEnter, UiEvent::PointerExit, UiEvent::PointerDown, UiEvent::PointerUp, UiEvent::Select,
             UiEvent::Deselect, UiEvent::Move});
}

void Selectable::SetInteractable(bool interactable)
{
    SetState(interactable_, interactable);
}

bool Selectable::IsInteractable() const
{
    // The climb starts at the widget's own object, and one enabled group that is not interactable
    // is enough to block it. Disabled groups are passed over.
    for (const Transform* above = &transform(); above; above = above->parent())
        if (const auto* group = above->sceneObject().GetComponent<CanvasGroup>())
            if (group->enabled() && !group->interactable())
                return false;
    return interactable_ && isActiveAndEnabled();
}

Graphic* Selectable::targetGraphic() const
{
    return targetGraphic_ ? targetGraphic_.get() : sceneObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    // The old graphic is looked up before the member changes, or it would keep the tint of this
    // widget's last state. Null brings back the graphic on the widget's own object.
    if (Graphic* before = targetGraphic())
        before->SetTint({});
    targetGraphic_ = graphic;
    UpdateTint();
}

void Selectable::SetColors(const StateColors& colors)
{
    colors_ = colors;
    UpdateTint();
}

void Selectable::UpdateTint()
{
    // The order decides. An inactive widget is tested first because IsInteractable is false for it
    // too and would give it the disabled tint. A press shows only while the pointer is over the
    // widget.
    const auto tint = [this] {
        if (!isActiveAndEnabled())
            return Color{};
        if (!IsInteractable())
            return colors_.disabled;
        if (pressed_ && hovered_)
            return colors_.pressed;
        return hovered_ || isSelected() ? colors_.highlighted : colors_.normal;
    };
    if (Graphic* graphic = targetGraphic())
        graphic->SetTint(tint());
}

void Selectable::Select()
{
    Global<EventSystem>().Select(&sceneObject());
}

bool Selectable::isSelected() const
{
    return Global<EventSystem>().selected() == &sceneObject();
}

Selectable* Selectable::FindNext(const SceneObject* current, bool backward)
{
    std::vector<Selectable*> widgets = ActiveWidgets();
    if (backward)
        std::ranges::reverse(widgets);
    const auto own = std::ranges::find_if(widgets, [&](auto* widget) { return &widget->sceneObject() == current; });
    // From A, B, C, D with B as the current one, this makes C, D, A, B. The current widget comes
    // last and is found only if no other is reachable. If `current` is null or no widget, the
    // search starts at the first.
    if (own != widgets.end())
        std::rotate(widgets.begin(), own + 1, widgets.end());
    const auto next = std::ranges::find_if(widgets, &Selectable::IsReachable);
    return next == widgets.end() ? nullptr : *next;
}

void Selectable::Declare(Fields& fields)
{
    fields("interactable", interactable_);
    fields("targetGraphic", targetGraphic_);
    fields("colors", colors_);
}

void Selectable::OnDisable()
{
    hovered_ = pressed_ = false;
    UpdateTint();
}

void Selectable::OnPointerDown(const PointerEvent&)
{
    SetState(pressed_, true);
    if (IsInteractable())
        Global<EventSystem>().Select(&sceneObject(), true);
}

void Selectable::OnMove(const PointerEvent& event)
{
    const Vec2 from = ScreenCenter();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* widget : ActiveWidgets()) {
        // Near and straight ahead is best.
        const Vec2 way = widget->ScreenCenter() - from;
        // For a move of (1, 0), a widget 100 to the right scores 0.01, and one at (100, 100) or
        // 200 to the right 0.005. Those behind or exactly sideways, and this widget itself, do not
        // get above 0. The lower bound of 1 avoids a division by zero.
        const float score = glm::dot(way, event.delta) / std::max(glm::dot(way, way), 1.0f);
        // The score is compared first because IsReachable costs a raycast.
        if (score > bestScore && widget->IsReachable()) {
            best = widget;
            bestScore = score;
        }
    }
    if (best)
        Global<EventSystem>().Select(&best->sceneObject(), true);
}

bool Selectable::IsReachable() const
{
    if (!IsInteractable())
        return false;
    // Only the centre is probed. No hit at all counts as unreachable.
    const std::vector<SceneObject*> hits = GraphicRaycaster::RaycastAll(ScreenCenter());
    return !hits.empty() && hits.front()->transform().IsChildOf(transform());
}

void Selectable::SetState(bool& state, bool value)
{
    // `state` refers to one of this widget's own flags, so it has to be written before the tint is
    // computed from them.
    state = value;
    UpdateTint();
}

Vec2 Selectable::ScreenCenter() const
{
    const Transform& shown = targetGraphic() ? targetGraphic()->transform() : transform();
    Canvas* canvas = sceneObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->WorldToScreen(shown.TransformPoint({shown.rect().center(), 0})) : Vec2(0);
}

} // namespace dischost
