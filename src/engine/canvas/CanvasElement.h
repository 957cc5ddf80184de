#pragma once

#include "engine/scene/SceneObject.h"

namespace dischost {

class Canvas;

/// A component that has a say in what a canvas shows. A subclass that overrides one of these callbacks calls it too.
class CanvasElement : public Component {
public:
    /// The nearest on this object or above, or null.
    Canvas* canvas() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnChanged(Change change) override;

protected:
    /// Has its canvas batched again before that is next drawn or hit.
    void InvalidateCanvas();

private:
    friend class CanvasContent;

    Handle<Canvas> root_;
};

/// Fades, or shields from the pointer, its object and everything below.
class CanvasGroup final : public CanvasElement {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    /// Without it the pointer passes through.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks);
    /// Without it the widgets are disabled.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    void Declare(Fields& fields) override;

private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
};

/// Cuts the graphics below it to its rectangle, for the eye and the pointer. The cut is always upright in the root
/// canvas, and does not reach into a canvas that overrides the sorting.
class RectClip final : public CanvasElement {};

} // namespace dischost
