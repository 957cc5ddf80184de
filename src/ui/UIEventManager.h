#pragma once

#include "ui/CustomEventTrigger.h"

#include <list>

namespace dischost {

/// Passes what happens to a UI object on to the scripts' functions. Disabling it stops its per-frame poll of long
/// presses and touches, and nothing more: a press that it heard of goes on counting once it is enabled again.
class UIEventManager final : public CustomEventTrigger {
public:
    using VoidDelegate = std::function<void(SceneObject&)>;
    using DefaultDelegate = std::function<void()>;
    /// In screen pixels; `dis` is the movement since the last call.
    using TouchDelegate = std::function<void(Vec3 position, Vec3 dis, bool touchEnd)>;
    using HeightListener = std::function<void(int)>;

    VoidDelegate onClickDelegate;
    /// Called every `LongPressDuration` seconds of real time while the pointer stays down on the object.
    VoidDelegate onLongClickDelegate;
    VoidDelegate onPointerDownDelegate;
    VoidDelegate onPointerUpDelegate;
    VoidDelegate onDropDelegate;
    /// These two are only kept for the scripts.
    VoidDelegate onDragDelegate;
    VoidDelegate onEndDragDelegate;
    /// Follows a press that began over the object's own graphic, whatever covers that, until its release.
    TouchDelegate onTouchDelegate;
    /// For a press anywhere on the screen.
    DefaultDelegate onTouchAnywhereDelegate;
    HeightListener onKeyboardHeightChangeListener;
    float LongPressDuration = 0.1f;

    /// The function last given to one of the next three.
    VoidDelegate getCkickFun() const { return clickCallback_; }
    bool onClick(VoidDelegate function);
    bool onDown(VoidDelegate function);
    /// Leaves the clicks to the object's button, and disables itself. Throws when there is no button.
    void OnClickInScroll(VoidDelegate function);

    /// Adds a listener to an event of the `Widget` on its object. False when there is no such widget.
    template <class Widget, class Owner, class... Args>
    bool Listen(Event<Args...> Owner::*event, std::function<void(Args...)> listener)
    {
        Widget* widget = sceneObject().GetComponent<Widget>();
        if (widget)
            (widget->*event).Add(std::move(listener));
        return widget;
    }

    /// Removes all listeners of that event, whoever added them.
    template <class Widget, class Owner, class... Args>
    bool Silence(Event<Args...> Owner::*event)
    {
        Widget* widget = sceneObject().GetComponent<Widget>();
        if (widget)
            (widget->*event).Clear();
        return widget;
    }

    /// These two are false without a native input field. The second removes only the listener added last.
    bool onAdvancedKeyboardHeightChanged(HeightListener function);
    bool removeAdvancedKeyboardHeightChanged();

    /// Drops the pointer and touch callbacks, and the value listeners of an input field, a toggle and a slider.
    bool removeAllEvent();

    void Declare(Fields& fields) override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override;
    void OnDrop(const PointerEvent&) override;

private:
    void PollLongPress();
    void TrackTouch();
    bool IsUnder(Vec2 screenPoint, std::string_view canvasName) const;

    VoidDelegate clickCallback_;
    /// The keyboard's event knows each listener of ours by the address of one of these.
    std::list<char> heightKeys_;
    Vec3 lastMousePos_{};
    double pressedTime_ = 0;
    bool pressed_ = false;
    bool startTouch_ = false;
};

} // namespace dischost
