#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/Selectable.h"

namespace dischost {

/// A call that a scene file binds: `Component::OnMessage` of the target's components gets it.
struct BoundMessage {
    Handle<SceneObject> target;
    std::string message;
    std::string text;

    void Declare(Fields& fields);
};

class Button final : public Selectable {
public:
    Button() { Receive({UiEvent::PointerClick, UiEvent::Submit}); }

    Event<> onClick;
    /// Sent before `onClick`; "onClick" in a scene file.
    std::vector<BoundMessage> clickMessages;

    /// Does what a click does, if it is interactable.
    void Click();

    void Declare(Fields& fields) override;
    void OnPointerClick(const PointerEvent&) override { Click(); }
    void OnSubmit(const PointerEvent&) override;
};

} // namespace dischost
