/*
 * Runs a button's click: the bound messages go out first, then the listeners of `onClick`.
 */
#include "engine/canvas/Button.h"

#include "engine/assets/Fields.h"
#include "engine/base/Log.h"

namespace dischost {

void BoundMessage::Declare(Fields& fields)
{
    fields("target", target);
    fields("message", message);
    fields("text", text);
}

void Button::Click()
{
    if (!IsInteractable())
        return;
    // Loops over a copy, as a message's receiver may change `clickMessages` while they are being
    // sent.
    for (const BoundMessage& bound : std::vector(clickMessages))
        if (bound.target && !bound.target->SendMessage(bound.message, bound.text))
            Log::Warning("the button \"{}\" sends \"{}\", which its target does not know", name(), bound.message);
    onClick();
}

void Button::Declare(Fields& fields)
{
    Selectable::Declare(fields);
    fields("onClick", clickMessages);
}

void Button::OnSubmit(const PointerEvent&)
{
    if (IsReachable())
        Click();
}

} // namespace dischost
