/*
 * Turns a queue of input events into the state of one frame. The public calls check their
 * arguments and append an event; BeginFrame clears what lasted for one frame and then applies
 * events from the front until one refuses. That event and all behind it wait for the next frame,
 * which keeps their order. An Apply overload must therefore decide to refuse before it changes
 * anything, and it refuses mainly when a press or release in this frame would be hidden.
 */
#include "engine/input/Input.h"

#include "engine/base/Error.h"

#include <algorithm>

namespace dischost {
namespace {

bool Changed(ButtonState state)
{
    return state.wentDown || state.wentUp;
}

// Setting the state that a button already has leaves its edges alone, so a second press of a held
// button does not set wentDown again.
void Set(ButtonState& state, bool down)
{
    if (state.held != down)
        state = {.held = down, .wentDown = down, .wentUp = !down};
}

void Settle(ButtonState& state)
{
    state = {.held = state.held};
}

void Settle(Pointer& pointer)
{
    Settle(pointer.button);
    pointer.delta = {};
    pointer.canceled = false;
}

void Cancel(Pointer& pointer)
{
    // This reads held before Set clears it, so a pointer that was not down is not marked as
    // canceled.
    pointer.canceled = pointer.button.held;
    Set(pointer.button, false);
}

bool IsKnown(Key key)
{
    return key > Key::None && static_cast<int>(key) < kKeyCount;
}

} // namespace

TouchPhase Pointer::phase() const
{
    // The edges win over movement: a finger that is lifted while it moves reports Ended, not
    // Moved.
    if (button.wentDown)
        return TouchPhase::Began;
    if (button.wentUp)
        return canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    return delta == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
}

void Input::BeginFrame()
{
    // This must come first, because Apply refuses events on account of edges. Were those left
    // standing, the refused event would block the queue in every later frame.
    ForgetLastFrame();
    while (!queue_.empty() && std::visit([this](const auto& event) { return Apply(event); }, queue_.front()))
        queue_.pop_front();
}

ButtonState Input::mouseButton(int button) const
{
    if (button == 0)
        return primary_.button;
    // Button 0 lives in the pointer, so the array starts at button 1: button 2 is in slot 1.
    return button > 0 && button < kMouseButtons ? otherButtons_[button - 1] : ButtonState{};
}

ButtonState Input::key(Key key) const
{
    return IsKnown(key) ? keys_[static_cast<int>(key)] : ButtonState{};
}

void Input::MovePointer(Vec2 position, int pointer)
{
    QueuePointer(Action::Move, pointer, position);
}

void Input::PressPointer(Vec2 position, int pointer)
{
    QueuePointer(Action::Press, pointer, position);
}

void Input::ReleasePointer(Vec2 position, int pointer)
{
    QueuePointer(Action::Release, pointer, position);
}

void Input::Click(Vec2 position, int pointer)
{
    PressPointer(position, pointer);
    ReleasePointer(position, pointer);
}

void Input::SetMouseButton(int button, bool down)
{
    if (button < 0 || button >= kMouseButtons)
        Fail("there is no mouse button {}", button);
    queue_.push_back(ButtonEvent{button, down});
}

void Input::TurnWheel(Vec2 notches)
{
    if (!IsFinite(notches))
        Fail("the wheel's turn is not finite");
    queue_.push_back(WheelEvent{notches});
}

void Input::PressKey(Key key)
{
    QueueKey(key, true);
}

void Input::ReleaseKey(Key key)
{
    QueueKey(key, false);
}

void Input::TapKey(Key key)
{
    PressKey(key);
    ReleaseKey(key);
}

void Input::TypeText(std::string text)
{
    if (!text.empty())
        queue_.push_back(TextEvent{std::move(text)});
}

void Input::CancelAll()
{
    queue_.push_back(CancelEvent{});
}

void Input::QueuePointer(Action action, int pointer, Vec2 position)
{
    if (pointer < Pointer::kMouse || pointer >= kMaxFingers)
        Fail("there is no pointer {}", pointer);
    if (!IsFinite(position))
        Fail("the pointer's position is not finite");
    queue_.push_back(PointerEvent{action, pointer, position});
}

void Input::QueueKey(Key key, bool down)
{
    if (!IsKnown(key))
        Fail("there is no key {}", static_cast<int>(key));
    queue_.push_back(KeyEvent{key, down});
}

void Input::ForgetLastFrame()
{
    // A finger lifted in the last frame stayed in the list to show its wentUp, and leaves it now.
    std::erase_if(touches_, [](const Pointer& touch) { return !touch.button.held; });
    Settle(mouse_);
    Settle(primary_);
    for (Pointer& touch : touches_)
        Settle(touch);
    for (ButtonState& state : otherButtons_)
        Settle(state);
    for (ButtonState& state : keys_)
        Settle(state);
    keystrokes_.clear();
    wheel_ = {};
}

Pointer* Input::FindPointer(int id)
{
    if (id == Pointer::kMouse)
        return &mouse_;
    const auto found = std::ranges::find(touches_, id, &Pointer::id);
    return found == touches_.end() ? nullptr : &*found;
}

bool Input::AnyPointerChanged() const
{
    return Changed(mouse_.button) || std::ranges::any_of(touches_, Changed, &Pointer::button);
}

bool Input::Apply(const PointerEvent& event)
{
    Pointer* pointer = FindPointer(event.pointer);
    // A press may move the focus, and what was typed before it belongs to the field that had it.
    if ((pointer && Changed(pointer->button)) || (event.action != Action::Move && !keystrokes_.empty()))
        return false;
    if (!pointer) {
        // A move or release of a finger that is not down is dropped. Returning false here would
        // hold up the queue for good.
        if (event.action != Action::Press)
            return true;
        pointer = &touches_.emplace_back();
        pointer->id = event.pointer;
        // With the position set beforehand, the delta of a new finger comes out as zero.
        pointer->position = event.position;
    }

    pointer->delta += event.position - pointer->position;
    pointer->position = event.position;
    if (event.action != Action::Move)
        Set(pointer->button, event.action == Action::Press);

    // A finger that joins another must not take over in the middle of its gesture, nor when that one is lifted.
    const bool primaryIsFree = !primary_.button.held && !Changed(primary_.button);
    // The mouse takes over only without fingers in the list, a finger only by going down as the
    // sole one. A second finger thus stays secondary even after the first has left.
    const bool takesOver = pointer == &mouse_ ? touches_.empty() : pointer->button.wentDown && touches_.size() == 1;
    // primary_ is a copy. While it is held or has just changed, only events of the pointer with
    // its id refresh it.
    if (primaryIsFree ? takesOver : pointer->id == primary_.id)
        primary_ = *pointer;
    return true;
}

bool Input::Apply(const ButtonEvent& event)
{
    // The position is read when the event is applied, not when it was queued, so moves queued
    // ahead of it count.
    if (event.button == 0)
        return Apply(PointerEvent{event.down ? Action::Press : Action::Release, Pointer::kMouse, mouse_.position});
    ButtonState& state = otherButtons_[event.button - 1];
    if (Changed(state))
        return false;
    Set(state, event.down);
    return true;
}

bool Input::Apply(const WheelEvent& event)
{
    wheel_ += event.notches;
    return true;
}

bool Input::Apply(const KeyEvent& event)
{
    ButtonState& state = keys_[static_cast<int>(event.key)];
    // A repeat passes even in the frame of the press, as held already equals down. Press, press,
    // release gives two keystrokes now and the release in the next frame. Keys after a click wait,
    // since the click may move the focus.
    if ((Changed(state) && state.held != event.down) || AnyPointerChanged())
        return false;
    Set(state, event.down);
    // Shift and Control count as they stand at this place in the queue. Set has already run, so
    // the stroke of Shift itself has shift true.
    if (event.down)
        keystrokes_.push_back({{}, event.key, key(Key::Shift).held, key(Key::Control).held});
    return true;
}

bool Input::Apply(const TextEvent& event)
{
    if (AnyPointerChanged())
        return false;
    keystrokes_.push_back({.text = event.text});
    return true;
}

bool Input::Apply(const CancelEvent&)
{
    // Letting go overwrites the edges, so a press made in this frame would vanish unseen if this
    // did not wait.
    if (AnyPointerChanged() || std::ranges::any_of(keys_, Changed) || std::ranges::any_of(otherButtons_, Changed))
        return false;
    Cancel(mouse_);
    Cancel(primary_);
    for (Pointer& touch : touches_)
        Cancel(touch);
    for (ButtonState& state : otherButtons_)
        Set(state, false);
    for (ButtonState& state : keys_)
        Set(state, false);
    return true;
}

} // namespace dischost
