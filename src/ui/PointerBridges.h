#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/EventReceiver.h"
#include "ui/Notify.h"

/// The bridges that take only a few events, and leave the rest to the objects around theirs.
namespace dischost {

class UIDragManager final : public EventReceiver {
public:
    using DragDelegate = std::function<void(const PointerEvent&)>;

    UIDragManager() { Receive({UiEvent::BeginDrag, UiEvent::Drag, UiEvent::EndDrag}); }

    DragDelegate beginDragDelegate;
    DragDelegate dragDelegate;
    DragDelegate endDragDelegate;
    /// Only kept for the scripts.
    Event<const PointerEvent&> beginDragDelegateEvent;

    bool removeDrag()
    {
        beginDragDelegate = dragDelegate = endDragDelegate = nullptr;
        return true;
    }

    void OnBeginDrag(const PointerEvent& event) override { Notify(beginDragDelegate, event); }
    void OnDrag(const PointerEvent& event) override { Notify(dragDelegate, event); }
    void OnEndDrag(const PointerEvent& event) override { Notify(endDragDelegate, event); }
};

/// For the viewer's scripts.
class VSUIEventManager final : public EventReceiver {
public:
    VSUIEventManager() { Receive({UiEvent::PointerClick}); }

    std::function<void(SceneObject&)> onClickDelegate;

    void OnPointerClick(const PointerEvent&) override { Notify(onClickDelegate, sceneObject()); }
};

/// Leaving the object counts as a release.
class UIOnPressEvent final : public EventReceiver {
public:
    UIOnPressEvent() { Receive({UiEvent::PointerDown, UiEvent::PointerUp, UiEvent::PointerExit}); }

    std::function<void(SceneObject&)> onDownLuaFun;
    std::function<void(SceneObject&)> onUpLuaFun;

    void OnPointerDown(const PointerEvent&) override { Notify(onDownLuaFun, sceneObject()); }
    void OnPointerUp(const PointerEvent&) override { Notify(onUpLuaFun, sceneObject()); }
    void OnPointerExit(const PointerEvent&) override { Notify(onUpLuaFun, sceneObject()); }
};

} // namespace dischost
