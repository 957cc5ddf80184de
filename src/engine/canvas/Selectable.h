#pragma once

#include "engine/canvas/EventReceiver.h"
#include "engine/canvas/Graphic.h"

namespace dischost {

/// The tint of a widget's graphic in each of its states.
struct StateColors {
    Color normal;
    Color highlighted{0.92f, 0.92f, 0.92f, 1}; ///< under the pointer, or selected
    Color pressed{0.75f, 0.75f, 0.75f, 1};
    Color disabled{0.75f, 0.75f, 0.75f, 0.5f};

    void Declare(Fields& fields);
};

/// A widget. A press selects it, and Tab and the arrow keys move the selection on.
class Selectable : public EventReceiver {
public:
    Selectable();

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Whether it is enabled and interactable, and so are the groups around it.
    bool IsInteractable() const;

    /// The graphic that is tinted: unless another is set, the one on its object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const StateColors& colors() const { return colors_; }
    void SetColors(const StateColors& colors);
    void UpdateTint();

    void Select();
    bool isSelected() const;

    /// The widget after `current` in the hierarchy, going round, that a pointer could use too; or null.
    static Selectable* FindNext(const SceneObject* current, bool backward = false);

    void Declare(Fields& fields) override;
    void OnEnable() override { UpdateTint(); }
    void OnStart() override { UpdateTint(); }
    void OnDisable() override;
    void OnPointerEnter(const PointerEvent&) override { SetState(hovered_, true); }
    void OnPointerExit(const PointerEvent&) override { SetState(hovered_, false); }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override { SetState(pressed_, false); }
    void OnSelect(const PointerEvent&) override { UpdateTint(); }
    void OnDeselect(const PointerEvent&) override { UpdateTint(); }
    void OnMove(const PointerEvent& event) override;

protected:
    /// Whether it is interactable and nothing covers it, so that the keys cannot reach behind a dialog.
    bool IsReachable() const;

private:
    void SetState(bool& state, bool value);
    Vec2 ScreenCenter() const;

    Handle<Graphic> targetGraphic_;
    StateColors colors_;
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

} // namespace dischost
