#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/EventReceiver.h"

#include <map>

namespace dischost {

struct Keystroke;
struct Pointer;

/// Turns the pointers and keys into events for the objects on the canvases: `Global<EventSystem>()`. What a receiver
/// throws is logged, and the others still get their events.
class EventSystem {
public:
    /// Without it nothing is hit, and presses that are under way end without a click.
    bool enabled = true;
    /// The pixels that a pointer must move before a press becomes a drag.
    float dragThreshold = 10;
    /// Tells the pixels that the on-screen keyboard now covers.
    Event<int> onKeyboardHeightChanged;

    /// Once a frame, after the input and before the components.
    void Update();

    /// The object that gets the keys, or null.
    SceneObject* selected() const { return selected_.get(); }
    void Select(SceneObject* object, bool byUser = false);

    /// Whether a pointer was over a graphic in this frame.
    bool IsPointerOverCanvas() const;

    /// Calls the receivers of `event` on `object`, which may be null.
    static void Send(SceneObject* object, UiEvent event, const PointerEvent& record = {});
    /// `object` or its nearest ancestor that receives one of the events; or null.
    static SceneObject* FindReceiver(SceneObject* object, std::initializer_list<UiEvent> events);

private:
    struct Track {
        PointerEvent record;
        std::vector<Handle<SceneObject>> entered; ///< from the object that is hit upward
        Handle<SceneObject> clickTarget;
    };

    void Follow(const Pointer& pointer);
    void Hover(Track& track, SceneObject* hit);
    void Press(Track& track);
    void Drag(Track& track);
    void Release(Track& track, bool canceled);
    void SendKeys();
    void SendKey(const Keystroke& stroke);

    std::map<int, Track> tracks_;
    Handle<SceneObject> selected_;
    int keyboardHeight_ = 0;
};

} // namespace dischost
