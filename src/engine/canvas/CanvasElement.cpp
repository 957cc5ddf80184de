/*
 * Remembers the root canvas that a component was enabled under, and has that root batched again
 * when the component comes, goes, moves or changes its order. The group adds fading and pointer
 * shielding on top of this.
 */
#include "engine/canvas/CanvasElement.h"

#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/Selectable.h"

namespace dischost {

Canvas* CanvasElement::canvas() const
{
    return sceneObject().GetComponentInParent<Canvas>();
}

void CanvasElement::OnEnable()
{
    transform().MakeRect();
    Canvas* nearest = canvas();
    root_ = nearest ? &nearest->rootCanvas() : nullptr;
    InvalidateCanvas();
}

void CanvasElement::OnDisable()
{
    InvalidateCanvas();
}

void CanvasElement::OnChanged(Change change)
{
    if (!isActiveAndEnabled())
        return;
    // A new parent can change which canvases are roots and which of them this belongs to, so the
    // remembered root alone is not enough here.
    if (change == Change::Ancestry)
        Global<Canvases>().InvalidateAll();
    else if (change == Change::Placement || change == Change::Order)
        InvalidateCanvas();
}

void CanvasElement::InvalidateCanvas()
{
    if (root_)
        root_->content().Invalidate();
}

void CanvasGroup::SetAlpha(float alpha)
{
    // The clamped values are compared: at alpha 1, setting 3 stores 1 again and invalidates
    // nothing.
    if (std::exchange(alpha_, Clamp01(alpha)) != Clamp01(alpha))
        InvalidateCanvas();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks)
{
    if (std::exchange(blocksRaycasts_, blocks) != blocks)
        InvalidateCanvas();
}

void CanvasGroup::SetInteractable(bool interactable)
{
    // Widgets show this by their tint, so they are told instead of the canvas.
    if (std::exchange(interactable_, interactable) != interactable)
        for (Selectable* widget : sceneObject().GetComponentsInChildren<Selectable>())
            widget->UpdateTint();
}

void CanvasGroup::Declare(Fields& fields)
{
    fields("alpha", alpha_);
    fields("blocksRaycasts", blocksRaycasts_);
    fields("interactable", interactable_);
}

} // namespace dischost
