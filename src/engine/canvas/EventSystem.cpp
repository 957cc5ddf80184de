/*
 * Turns the state of the mouse, the fingers and the keys into calls on event receivers, once per
 * Update(). Each pointer has a track that lasts across frames and holds what it hovers over, what
 * it pressed and what it drags. Follow() casts a ray through the canvases, then goes through
 * hover, press or drag, release and scroll in that order. The keys follow after all pointers and
 * go to the one selected object.
 */
#include "engine/canvas/EventSystem.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Selectable.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"

#include <algorithm>

namespace dischost {
namespace {

void Deliver(EventReceiver& receiver, UiEvent event, const PointerEvent& record)
{
    switch (event) {
    case UiEvent::PointerEnter: return receiver.OnPointerEnter(record);
    case UiEvent::PointerExit: return receiver.OnPointerExit(record);
    case UiEvent::PointerDown: return receiver.OnPointerDown(record);
    case UiEvent::PointerUp: return receiver.OnPointerUp(record);
    case UiEvent::PointerClick: return receiver.OnPointerClick(record);
    case UiEvent::Drag: return receiver.OnDrag(record);
    case UiEvent::Drop: return receiver.OnDrop(record);
    case UiEvent::Scroll: return receiver.OnScroll(record);
    case UiEvent::UpdateSelected: return receiver.OnUpdateSelected(record);
    case UiEvent::Select: return receiver.OnSelect(record);
    case UiEvent::Deselect: return receiver.OnDeselect(record);
    case UiEvent::Move: return receiver.OnMove(record);
    case UiEvent::InitializePotentialDrag: return receiver.OnInitializePotentialDrag(record);
    case UiEvent::BeginDrag: return receiver.OnBeginDrag(record);
    case UiEvent::EndDrag: return receiver.OnEndDrag(record);
    case UiEvent::Submit: return receiver.OnSubmit(record);
    case UiEvent::Cancel: return receiver.OnCancel(record);
    }
}

// Collects before anything is called, so that a handler that adds or removes components does not
// disturb the walk over them.
std::vector<EventReceiver*> ReceiversOn(const SceneObject& object, UiEvent event)
{
    std::vector<EventReceiver*> receivers;
    for (const auto& component : object.components())
        if (auto* receiver = dynamic_cast<EventReceiver*>(component.get()))
            if (receiver->isActiveAndEnabled() && receiver->Receives(event))
                receivers.push_back(receiver);
    return receivers;
}

SceneObject* ParentOf(const SceneObject& object)
{
    const Transform* parent = object.transform().parent();
    return parent ? &parent->sceneObject() : nullptr;
}

// Opposite keys cancel out by sign: Left gives (-1, 0), Up gives (0, 1), and a key that is no
// arrow gives zero.
Vec2 DirectionOf(Key key)
{
    return {(key == Key::Right) - (key == Key::Left), (key == Key::Up) - (key == Key::Down)};
}

} // namespace

// Null is allowed, so callers pass on the result of a search or an empty handle as it is.
void EventSystem::Send(SceneObject* object, UiEvent event, const PointerEvent& record)
{
    if (!object)
        return;
    // Checked again before each call, because a receiver called earlier may have disabled this
    // one.
    for (EventReceiver* receiver : ReceiversOn(*object, event))
        if (receiver->isActiveAndEnabled())
            Log::Failures([&] { Deliver(*receiver, event, record); });
}

// Climbs from the object itself to the first one that receives any of the events, or to null.
// Disabled receivers do not count, so an event passes them and reaches what lies above.
SceneObject* EventSystem::FindReceiver(SceneObject* object, std::initializer_list<UiEvent> events)
{
    const auto receives = [&](UiEvent event) { return !ReceiversOn(*object, event).empty(); };
    while (object && std::ranges::none_of(events, receives))
        object = ParentOf(*object);
    return object;
}

void EventSystem::Update()
{
    // Before any ray is cast, so that hits are judged by the present size of the screen.
    Global<Canvases>().FitToScreen();
    const Input& input = Global<Input>();
    // Copies, since a receiver may do anything to the input.
    const std::vector<Pointer> touches = input.touches();
    // A finger's track goes when the finger is no longer listed. The mouse is not among the
    // touches, so its track is spared.
    std::erase_if(tracks_, [&](const auto& track) {
        return track.first != Pointer::kMouse && std::ranges::count(touches, track.first, &Pointer::id) == 0;
    });
    Follow(Pointer(input.mouse()));
    for (const Pointer& finger : touches)
        Follow(finger);
    if (enabled)
        SendKeys();

    const int height = Global<Keyboard>().height;
    // Reported once per change, and only after pointers and keys are done.
    if (std::exchange(keyboardHeight_, height) != height)
        Log::Failures([&] { onKeyboardHeightChanged(height); });
}

void EventSystem::Select(SceneObject* object, bool byUser)
{
    if (object == selected())
        return;
    // The new selection is in place before the old one hears of it, so a handler that asks sees
    // the new object.
    Send(std::exchange(selected_, object).get(), UiEvent::Deselect, {.byUser = byUser});
    // The Deselect handler may have selected something else, and then this object is no longer due
    // a Select.
    if (object == selected())
        Send(object, UiEvent::Select, {.byUser = byUser});
}

bool EventSystem::IsPointerOverCanvas() const
{
    return std::ranges::any_of(tracks_, [](const auto& track) { return !!track.second.record.pointerOver; });
}

void EventSystem::Follow(const Pointer& pointer)
{
    const bool isMouse = pointer.id == Pointer::kMouse;
    // On a touch screen the idle mouse must not hover over whatever lies in the corner.
    const bool isPresent = !isMouse || Global<Input>().primary().id == Pointer::kMouse;
    // Stays empty while the system is disabled or the mouse is idle, which makes Hover() send the
    // exits that are still due.
    std::vector<SceneObject*> hits;
    if (enabled && isPresent)
        hits = GraphicRaycaster::RaycastAll(pointer.position);
    SceneObject* hit = hits.empty() ? nullptr : hits.front();

    Track& track = tracks_[pointer.id];
    PointerEvent& record = track.record;
    record.pointerId = pointer.id;
    record.position = pointer.position;
    // The frame of a press counts as standing still, whatever distance the pointer covered to get
    // there.
    record.delta = pointer.button.wentDown ? Vec2(0) : pointer.delta;
    record.scrollDelta = isMouse ? Global<Input>().wheel() : Vec2(0);
    record.pointerOver = hit;

    Hover(track, hit);
    // While disabled this runs every frame, but after the first release the targets are empty and
    // nothing more is sent.
    if (!enabled || pointer.canceled)
        Release(track, true);
    else if (pointer.button.wentDown)
        Press(track);
    else if (record.delta != Vec2(0))
        Drag(track);
    // Apart from the chain above, so that a tap that begins and ends within one frame is pressed
    // and then released, and still clicks. A lifted finger also leaves what it was over, whereas
    // the mouse goes on hovering.
    if (pointer.button.wentUp) {
        Release(track, false);
        if (!isMouse)
            Hover(track, nullptr);
    }
    if (record.scrollDelta != Vec2(0))
        Send(FindReceiver(hit, {UiEvent::Scroll}), UiEvent::Scroll, record);
}

void EventSystem::Hover(Track& track, SceneObject* hit)
{
    std::vector<Handle<SceneObject>> chain;
    for (SceneObject* object = hit; object; object = ParentOf(*object))
        chain.emplace_back(object);
    // Only the difference between the two chains is told, exits first and from the inside out.
    // Moving from a label to the button that holds it exits the label alone, as the button is in
    // both chains.
    const std::vector<Handle<SceneObject>> before = std::exchange(track.entered, chain);
    for (const auto& object : before)
        if (std::ranges::count(chain, object) == 0)
            Send(object.get(), UiEvent::PointerExit, track.record);
    for (const auto& object : chain)
        if (std::ranges::count(before, object) == 0)
            Send(object.get(), UiEvent::PointerEnter, track.record);
}

void EventSystem::Press(Track& track)
{
    PointerEvent& record = track.record;
    SceneObject* hit = record.pointerOver.get();
    record.pressPosition = record.position;
    // The three targets are looked up separately and may differ: in a scrolling list a button can
    // get the press and the click while the list gets the drag.
    record.pointerPress = FindReceiver(hit, {UiEvent::PointerDown, UiEvent::PointerUp});
    record.pointerDrag = FindReceiver(hit, {UiEvent::BeginDrag, UiEvent::Drag, UiEvent::EndDrag});
    track.clickTarget = FindReceiver(hit, {UiEvent::PointerClick});

    // Pressing elsewhere clears the selection. It comes before the down, so that a selection made
    // by whoever receives the down stands.
    if (FindReceiver(hit, {UiEvent::Select}) != selected())
        Select(nullptr, true);
    Send(record.pointerPress.get(), UiEvent::PointerDown, record);
    Send(record.pointerDrag.get(), UiEvent::InitializePotentialDrag, record);
}

void EventSystem::Drag(Track& track)
{
    PointerEvent& record = track.record;
    if (!record.pointerDrag)
        return;
    if (!record.dragging) {
        // Measured from the press and not from the last frame, so slow movement adds up. With a
        // threshold of 10, going from (100, 100) to (106, 108) is just enough. The same frame then
        // sends both the begin and the first drag.
        if (glm::distance(record.position, record.pressPosition) < dragThreshold)
            return;
        record.dragging = true;
        Send(record.pointerDrag.get(), UiEvent::BeginDrag, record);
        // Scrolling a list does not click the button that the finger began on.
        if (track.clickTarget != record.pointerDrag)
            track.clickTarget = nullptr;
        // The pressed object gets its up now, and is forgotten so that the release does not send a
        // second one. An object that receives both the press and the drag keeps its press until
        // the end.
        if (record.pointerPress != record.pointerDrag) {
            Send(record.pointerPress.get(), UiEvent::PointerUp, record);
            record.pointerPress = nullptr;
        }
    }
    Send(record.pointerDrag.get(), UiEvent::Drag, record);
}

void EventSystem::Release(Track& track, bool canceled)
{
    PointerEvent& record = track.record;
    // Up and the end of a drag are sent even on a cancel, so receivers can drop their pressed or
    // dragging state; a click and a drop are not.
    Send(record.pointerPress.get(), UiEvent::PointerUp, record);
    if (!canceled) {
        SceneObject* hit = record.pointerOver.get();
        // A click needs the release to lead to the same receiver as the press. Sliding off a
        // button before letting go clicks nothing.
        if (track.clickTarget && track.clickTarget.get() == FindReceiver(hit, {UiEvent::PointerClick}))
            Send(track.clickTarget.get(), UiEvent::PointerClick, record);
        if (record.dragging)
            Send(FindReceiver(hit, {UiEvent::Drop}), UiEvent::Drop, record);
    }
    if (record.dragging)
        Send(record.pointerDrag.get(), UiEvent::EndDrag, record);
    record.dragging = false;
    // With the targets gone, another release of this track sends nothing.
    record.pointerPress = record.pointerDrag = track.clickTarget = nullptr;
}

void EventSystem::SendKeys()
{
    // An object that went inactive loses the selection without a Deselect, unlike in Select().
    if (selected_ && !selected_->activeInHierarchy())
        selected_ = nullptr;
    // Read before the selected object is updated: if it closes the keyboard in that call, the
    // keystrokes of this frame are still not taken for a submit or a move.
    const bool isTyping = Global<Keyboard>().open;
    Send(selected(), UiEvent::UpdateSelected);
    // A copy, as a receiver may change the input while the strokes are gone through.
    if (!isTyping)
        for (const Keystroke& stroke : std::vector(Global<Input>().keystrokes()))
            SendKey(stroke);
}

void EventSystem::SendKey(const Keystroke& stroke)
{
    if (stroke.key == Key::Tab) {
        // Works without a selection too, as null is passed on. If no next widget is found, the
        // selection stays.
        if (Selectable* next = Selectable::FindNext(selected(), stroke.shift))
            Select(&next->sceneObject(), true);
    } else if (stroke.key == Key::Return || stroke.key == Key::Space) {
        Send(selected(), UiEvent::Submit);
    } else if (stroke.key == Key::Escape) {
        Send(selected(), UiEvent::Cancel);
    } else if (DirectionOf(stroke.key) != Vec2(0)) {
        Send(selected(), UiEvent::Move, {.delta = DirectionOf(stroke.key)});
    }
}

} // namespace dischost
