/*
 * Declares a selectable switch whose value changes through SetIsOn, which also updates the graphic
 * and, unless told not to, the listeners.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/Selectable.h"

namespace dischost {

class Toggle final : public Selectable {
public:
    Toggle() { Receive({UiEvent::PointerClick, UiEvent::Submit}); }

    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    /// The check mark, which is enabled while it is on.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);

    void Declare(Fields& fields) override;
    // Declare reaches isOn_ and graphic_ directly, without ShowValue, so the graphic is matched
    // here.
    void OnCreate() override { ShowValue(); }
    void OnPointerClick(const PointerEvent&) override;
    void OnSubmit(const PointerEvent&) override;

private:
    void ShowValue();

    Handle<Graphic> graphic_;
    bool isOn_ = false;
};

} // namespace dischost
