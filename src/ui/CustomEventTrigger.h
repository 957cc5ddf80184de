#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/EventReceiver.h"

namespace dischost {

/// Receives every event but the three of a drag, which therefore go on to a scroll view around it.
class CustomEventTrigger : public EventReceiver {
public:
    struct Entry {
        int eventID = 0; ///< a UiEvent
        Event<const PointerEvent&> callback;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    CustomEventTrigger()
    {
        using enum UiEvent;
        Receive({PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, InitializePotentialDrag, Drop, Scroll,
                 UpdateSelected, Select, Deselect, Move, Submit, Cancel});
    }

    /// Kept for the scripts; no event is passed to them.
    std::shared_ptr<Entries> triggers = std::make_shared<Entries>();
};

} // namespace dischost
