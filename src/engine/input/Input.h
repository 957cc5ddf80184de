#pragma once

#include "engine/input/Key.h"
#include "engine/math/Vector.h"

#include <array>
#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace dischost {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
DISCHOST_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

/// A button or key in this frame. It never goes both down and up in one frame.
struct ButtonState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
};

/// A finger, or the mouse with its primary button. Positions are screen pixels from the bottom left.
struct Pointer {
    static constexpr int kMouse = -1;

    /// Fingers count from 0.
    int id = kMouse;
    Vec2 position{};
    /// The movement since the last frame.
    Vec2 delta{};
    ButtonState button;
    /// It went up because the application lost it, which is no click.
    bool canceled = false;

    TouchPhase phase() const;
};

/// One stroke for a text field: either text (UTF-8), or a key that went down or repeated.
struct Keystroke {
    std::string text;
    Key key = Key::None;
    bool shift = false;
    bool control = false;
};

/// The pointers and keys as they stand in this frame: `Global<Input>()`.
///
/// The window, tests and scripts all feed one queue, which `BeginFrame` works off. What could not be told apart within
/// one frame waits for the next, so a press is always seen where it happened, and before its release.
class Input {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kMaxFingers = 10;

    void BeginFrame();

    const Pointer& mouse() const { return mouse_; }
    /// The fingers on the screen and those lifted in this frame, the oldest first.
    const std::vector<Pointer>& touches() const { return touches_; }
    /// The first finger or the mouse, whichever acted last. With it, code written for a mouse works by touch too.
    const Pointer& primary() const { return primary_; }
    /// 0 is the button of `primary`, 1 the right one and 2 the middle one. Others are never down.
    ButtonState mouseButton(int button) const;
    /// Notches turned in this frame; y is positive away from the user.
    Vec2 wheel() const { return wheel_; }

    ButtonState key(Key key) const;
    /// What was typed in this frame, in order.
    const std::vector<Keystroke>& keystrokes() const { return keystrokes_; }

    // These queue an event. They throw for a position that is not finite, and for an unknown pointer, button or key.

    void MovePointer(Vec2 position, int pointer = Pointer::kMouse);
    void PressPointer(Vec2 position, int pointer = Pointer::kMouse);
    void ReleasePointer(Vec2 position, int pointer = Pointer::kMouse);
    /// A press and, one frame later, a release.
    void Click(Vec2 position, int pointer = Pointer::kMouse);
    /// Wherever the mouse is.
    void SetMouseButton(int button, bool down);
    void TurnWheel(Vec2 notches);
    /// For a key that is down already, this is a repeat.
    void PressKey(Key key);
    void ReleaseKey(Key key);
    /// A press and, one frame later, a release.
    void TapKey(Key key);
    void TypeText(std::string text);
    /// Lets go of everything, as when the window loses the focus.
    void CancelAll();

    /// Whether events still wait for a frame.
    bool HasQueuedEvents() const { return !queue_.empty(); }

private:
    enum class Action { Move, Press, Release };
    struct PointerEvent {
        Action action;
        int pointer;
        Vec2 position;
    };
    struct ButtonEvent {
        int button;
        bool down;
    };
    struct WheelEvent {
        Vec2 notches;
    };
    struct KeyEvent {
        Key key;
        bool down;
    };
    struct TextEvent {
        std::string text;
    };
    struct CancelEvent {};

    void QueuePointer(Action action, int pointer, Vec2 position);
    void QueueKey(Key key, bool down);
    void ForgetLastFrame();
    Pointer* FindPointer(int id);
    bool AnyPointerChanged() const;

    // Each returns false, having changed nothing, when the event has to wait for the next frame.
    bool Apply(const PointerEvent& event);
    bool Apply(const ButtonEvent& event);
    bool Apply(const WheelEvent& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const TextEvent& event);
    bool Apply(const CancelEvent& event);

    std::deque<std::variant<PointerEvent, ButtonEvent, WheelEvent, KeyEvent, TextEvent, CancelEvent>> queue_;
    Pointer mouse_;
    Pointer primary_;
    std::vector<Pointer> touches_;
    std::array<ButtonState, kMouseButtons - 1> otherButtons_;
    std::array<ButtonState, kKeyCount> keys_;
    std::vector<Keystroke> keystrokes_;
    Vec2 wheel_{};
};

} // namespace dischost
