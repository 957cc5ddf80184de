/*
 * Hands pointer events, long presses and touches on one UI object to stored functions through
 * Notify. The pointer handlers call their function at once, while OnUpdate polls the clock and the
 * input for the rest. The two sides share pressed_ and pressedTime_: OnPointerDown starts the
 * count that PollLongPress reads. TrackTouch keeps its own state between frames in startTouch_ and
 * lastMousePos_. Keyboard height listeners sit in an event shared by the input fields, so
 * OnDestroy has to take them out.
 */
#include "ui/UIEventManager.h"

#include "core/UiRoot.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/TextField.h"
#include "engine/canvas/Toggle.h"
#include "engine/input/Input.h"
#include "ui/Notify.h"

#include <algorithm>

namespace dischost {
namespace {

// In squared pixels, to spare a square root: a move shorter than 0.00001 pixel counts as standing
// still.
constexpr float kLeastSquaredMove = 1e-10f;

bool FirstTouchIs(TouchPhase phase)
{
    // Further fingers are ignored, and without a touch no phase matches.
    const std::vector<Pointer>& touches = Global<Input>().touches();
    return !touches.empty() && touches.front().phase() == phase;
}

bool PressBegan()
{
    return Global<Input>().mouseButton(0).wentDown || FirstTouchIs(TouchPhase::Began);
}

bool PressEnded()
{
    return Global<Input>().mouseButton(0).wentUp || FirstTouchIs(TouchPhase::Ended);
}

} // namespace

bool UIEventManager::onClick(VoidDelegate function)
{
    // The first assignment moves the function into the delegate, the second copies it from there,
    // so both hold it.
    clickCallback_ = onClickDelegate = std::move(function);
    return true;
}

bool UIEventManager::onDown(VoidDelegate function)
{
    clickCallback_ = onPointerDownDelegate = std::move(function);
    return true;
}

void UIEventManager::OnClickInScroll(VoidDelegate function)
{
    Button* button = sceneObject().GetComponent<Button>();
    if (!button)
        Fail("\"{}\" has no Button", name());
    // The listener needs its own copy, since the next statement moves the function away. It hangs
    // on the button, so disabling this component does not stop it.
    button->onClick.Add([function, button] { Notify(function, button->sceneObject()); });
    clickCallback_ = std::move(function);
    SetEnabled(false);
}

bool UIEventManager::onAdvancedKeyboardHeightChanged(HeightListener function)
{
    if (!sceneObject().GetComponent<NativeInputField>())
        return false;
    onKeyboardHeightChangeListener = function;
    // A list keeps its elements in place as it grows. In a vector the addresses already given out
    // as keys could change, and Remove would no longer match them.
    NativeInputField::onKeyboardHeightChanged().Add(std::move(function), &heightKeys_.emplace_back());
    return true;
}

bool UIEventManager::removeAdvancedKeyboardHeightChanged()
{
    if (!sceneObject().GetComponent<NativeInputField>())
        return false;
    // False means that the object has no native input field; having no listener to remove still
    // gives true.
    if (!heightKeys_.empty())
        NativeInputField::onKeyboardHeightChanged().Remove(&heightKeys_.back());
    return true;
}

// True even where a widget is missing, since the results of Silence are not used. Keyboard height
// listeners stay.
bool UIEventManager::removeAllEvent()
{
    onClickDelegate = onLongClickDelegate = onPointerDownDelegate = onPointerUpDelegate = nullptr;
    onDragDelegate = onEndDragDelegate = onDropDelegate = nullptr;
    onTouchDelegate = nullptr;
    onTouchAnywhereDelegate = nullptr;
    Silence<InputField>(&InputField::onValueChanged);
    Silence<Toggle>(&Toggle::onValueChanged);
    Silence<Slider>(&Slider::onValueChanged);
    return true;
}

void UIEventManager::Declare(Fields& fields)
{
    fields("LongPressDuration", LongPressDuration);
}

void UIEventManager::OnUpdate()
{
    // Each callback may disable or destroy it.
    PollLongPress();
    if (isActiveAndEnabled() && onTouchAnywhereDelegate && PressBegan())
        Notify(onTouchAnywhereDelegate);
    if (isActiveAndEnabled() && onTouchDelegate)
        TrackTouch();
}

void UIEventManager::OnDestroy()
{
    // Taken by reference because the address is the key; a copy would have another one.
    for (const char& key : heightKeys_)
        NativeInputField::onKeyboardHeightChanged().Remove(&key);
}

void UIEventManager::OnPointerDown(const PointerEvent&)
{
    // The press counts from after the callback, whatever the callback did to the component.
    Notify(onPointerDownDelegate, sceneObject());
    pressedTime_ = Global<Clock>().realTime();
    pressed_ = true;
}

void UIEventManager::OnPointerUp(const PointerEvent&)
{
    Notify(onPointerUpDelegate, sceneObject());
    // OnPointerExit clears this too, so a pointer that slides off and back needs a new press to
    // count again.
    pressed_ = false;
}

void UIEventManager::OnPointerClick(const PointerEvent&)
{
    Notify(onClickDelegate, sceneObject());
}

void UIEventManager::OnDrop(const PointerEvent&)
{
    Notify(onDropDelegate, sceneObject());
}

void UIEventManager::PollLongPress()
{
    if (!pressed_ || !onLongClickDelegate)
        return;
    if (const double now = Global<Clock>().realTime(); static_cast<float>(now - pressedTime_) >= LongPressDuration) {
        // The next interval runs from this poll, not from when it was due. With a duration of 0.1
        // and polls every 0.04 s, calls come at 0.12 and 0.24, and one poll makes at most one
        // call.
        pressedTime_ = now;
        Notify(onLongClickDelegate, sceneObject());
    }
}

void UIEventManager::TrackTouch()
{
    const Vec3 position(Global<Input>().primary().position, 0);
    if (PressBegan() && (IsUnder(position, "2DCanvas") || IsUnder(position, "3DCanvas"))) {
        lastMousePos_ = position;
        startTouch_ = true;
        Notify(onTouchDelegate, position, Vec3(0), false);
    }
    if (!startTouch_)
        return;

    // Zero in the frame where the press begins, so that frame sends a second call only if the
    // press also ends in it.
    const Vec3 moved = position - lastMousePos_;
    if (PressEnded()) {
        startTouch_ = false;
        Notify(onTouchDelegate, position, moved, true);
    } else if (glm::dot(moved, moved) >= kLeastSquaredMove) {
        // Moved on only when a movement is reported, so steps below the threshold add up instead
        // of being lost.
        lastMousePos_ = position;
        Notify(onTouchDelegate, position, moved, false);
    }
}

bool UIEventManager::IsUnder(Vec2 screenPoint, std::string_view canvasName) const
{
    const Transform* canvas = UiRoot::FindCanvas(canvasName);
    auto* raycaster = canvas ? canvas->sceneObject().GetComponent<GraphicRaycaster>() : nullptr;
    // The object may stand anywhere in the hit list, not just on top. A missing canvas or
    // raycaster counts as no hit.
    return raycaster && std::ranges::count(raycaster->Raycast(screenPoint), &sceneObject()) > 0;
}

} // namespace dischost
