/*
 * Exposes the engine's input state and on-screen keyboard to scripts under Engine. Reads go
 * through Current(), which looks up the global Input at each call, so a script sees the state as
 * it stands at that moment. The other half of the table lets scripts feed pointer, wheel, key and
 * text input into the same Input object.
 */
#include "app/bindings/Areas.h"
#include "engine/base/Error.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"

namespace dischost {
namespace {

// Returned as const, so the helpers and lambdas built on it can read input but not change it.
const Input& Current()
{
    return Global<Input>();
}

// Checks the index before using it: with two touches, 0 and 1 are valid, while -1 and 2 end in
// Fail with the count and the index. std::ssize gives a signed size, so a negative index is
// compared as a negative number. The touch is returned by value, so the result does not depend on
// the list staying unchanged.
Pointer TouchAt(int index)
{
    const std::vector<Pointer>& touches = Current().touches();
    if (index < 0 || index >= std::ssize(touches))
        Fail("there are {} touches, and so none at {}", touches.size(), index);
    return touches[index];
}

// Joins the text of the current keystrokes in their order, and gives an empty string when there
// are none.
std::string TypedText()
{
    std::string text;
    for (const Keystroke& stroke : Current().keystrokes())
        text += stroke.text;
    return text;
}

} // namespace

void BindInput(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    engine.Enum<Key>("Key");
    engine.Enum<TouchPhase>("TouchPhase");

    engine.Class<Pointer>("Touch")
        .ReadOnly("fingerId", &Pointer::id)
        .ReadOnly("position", &Pointer::position)
        .ReadOnly("deltaPosition", &Pointer::delta)
        .ReadOnly("phase", &Pointer::phase);

    // Stands in for the last parameter, so a script that names no pointer acts as the mouse.
    const Defaults mouse(Pointer::kMouse);
    // The pointer's position has two coordinates, and mousePosition adds a z of 0 to make the Vec3
    // that scripts receive.
    engine.Static("Input")
        .StaticReadOnly("mousePosition", [] { return Vec3(Current().primary().position, 0); })
        .StaticReadOnly("wheel", &Input::wheel)
        .Function("GetMouseButton(button)", [](int button) { return Current().mouseButton(button).held; })
        .Function("GetMouseButtonDown(button)", [](int button) { return Current().mouseButton(button).wentDown; })
        .Function("GetMouseButtonUp(button)", [](int button) { return Current().mouseButton(button).wentUp; })
        .StaticReadOnly("touchCount", [] { return Current().touches().size(); })
        .StaticReadOnly("touches", &Input::touches)
        .Function("GetTouch(index)", &TouchAt)
        .Function("GetKey(key)", [](Key key) { return Current().key(key).held; })
        .Function("GetKeyDown(key)", [](Key key) { return Current().key(key).wentDown; })
        .Function("GetKeyUp(key)", [](Key key) { return Current().key(key).wentUp; })
        .StaticReadOnly("typedText", &TypedText)
        .Function("MovePointer(position, pointer)", &Input::MovePointer, mouse)
        .Function("PressPointer(position, pointer)", &Input::PressPointer, mouse)
        .Function("ReleasePointer(position, pointer)", &Input::ReleasePointer, mouse)
        .Function("Click(position, pointer)", &Input::Click, mouse)
        .Function("SetMouseButton(button, down)", &Input::SetMouseButton)
        .Function("TurnWheel(notches)", &Input::TurnWheel)
        .Function("PressKey(key)", &Input::PressKey)
        .Function("ReleaseKey(key)", &Input::ReleaseKey)
        .Function("TapKey(key)", &Input::TapKey)
        .Function("TypeText(text)", &Input::TypeText)
        .StaticReadOnly("hasQueuedEvents", &Input::HasQueuedEvents);

    engine.Static("Keyboard")
        .StaticField("open", &Keyboard::open)
        .StaticReadOnly("height", &Keyboard::height)
        .StaticField("clipboard", &Keyboard::clipboard);
}

} // namespace dischost
