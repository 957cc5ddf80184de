#pragma once

#include "engine/base/Enum.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

enum class UiEvent {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel,
};
DISCHOST_ENUM(UiEvent, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll,
              UpdateSelected, Select, Deselect, Move, InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel)

/// What comes with an event. Positions are screen pixels.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{};
    Vec2 delta{}; ///< since the frame before; of a Move, its direction
    Vec2 pressPosition{};
    Vec2 scrollDelta{}; ///< in notches of the wheel, up and right
    bool dragging = false;
    bool byUser = false;             ///< of a Select or Deselect: a pointer or a key caused it
    Handle<SceneObject> pointerOver; ///< the topmost graphic under the pointer
    Handle<SceneObject> pointerPress;
    Handle<SceneObject> pointerDrag;
};

/// A component that the event system calls while it is enabled.
///
/// A pointer event goes to the object that was hit or, if nothing there receives that event, to the nearest ancestor
/// where something does. Enter and exit go to all of them; the key events go to the selected object alone.
class EventReceiver : public Component {
public:
    bool Receives(UiEvent event) const { return events_ >> static_cast<int>(event) & 1; }

    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    /// To whoever got the down, wherever the pointer is; also when another object begins to drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    /// At the down, to whoever would get the drag.
    virtual void OnInitializePotentialDrag(const PointerEvent&) {}
    /// The three go to the nearest object that receives any of them.
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    /// To the object under the pointer at the end of a drag.
    virtual void OnDrop(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}

    virtual void OnSelect(const PointerEvent&) {}
    virtual void OnDeselect(const PointerEvent&) {}
    /// Every frame while it is selected.
    virtual void OnUpdateSelected(const PointerEvent&) {}
    /// An arrow key, Return and Escape.
    virtual void OnMove(const PointerEvent&) {}
    virtual void OnSubmit(const PointerEvent&) {}
    virtual void OnCancel(const PointerEvent&) {}

protected:
    /// For a constructor: adds to the events that it receives, which at first are none.
    void Receive(std::initializer_list<UiEvent> events)
    {
        for (const UiEvent event : events)
            events_ |= 1u << static_cast<int>(event);
    }

private:
    std::uint32_t events_ = 0;
};

} // namespace dischost
