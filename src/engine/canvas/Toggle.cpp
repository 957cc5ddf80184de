/*
 * Keeps an on/off value and a graphic that is enabled to match, whether the value comes from a
 * click, a submit or a call.
 */
#include "engine/canvas/Toggle.h"

#include "engine/assets/Fields.h"

namespace dischost {

void Toggle::SetIsOn(bool on, bool notify)
{
    // Setting the same value again does nothing, so a listener may safely repeat it.
    if (std::exchange(isOn_, on) == on)
        return;
    ShowValue();
    if (notify)
        onValueChanged(on);
}

void Toggle::SetGraphic(Graphic* graphic)
{
    graphic_ = graphic;
    ShowValue();
}

void Toggle::Declare(Fields& fields)
{
    Selectable::Declare(fields);
    fields("isOn", isOn_);
    fields("graphic", graphic_);
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable())
        SetIsOn(!isOn_);
}

void Toggle::OnSubmit(const PointerEvent&)
{
    if (IsReachable())
        SetIsOn(!isOn_);
}

void Toggle::ShowValue()
{
    if (graphic_)
        graphic_->SetEnabled(isOn_);
}

} // namespace dischost
