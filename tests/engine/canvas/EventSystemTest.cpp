/*
 * Sends pointer input through the EventSystem and compares the exact order of the events that
 * receivers hear. Each Spy reports through its `note`, and Watch makes that append "name.event "
 * to one shared string. Heard runs a frame and then takes the string, so each check sees only what
 * came since the last one.
 */
#include "CanvasFixture.h"
#include "engine/base/Error.h"

namespace dischost {
namespace {

class Spy : public EventReceiver {
public:
    using EventReceiver::Receive;
    // Must be set before an event arrives, since calling an empty function throws.
    std::function<void(const char*)> note;

    void OnPointerEnter(const PointerEvent&) override { note("enter"); }
    void OnPointerExit(const PointerEvent&) override { note("exit"); }
    void OnPointerDown(const PointerEvent&) override { note("down"); }
    void OnPointerUp(const PointerEvent&) override { note("up"); }
    void OnPointerClick(const PointerEvent&) override { note("click"); }
    void OnInitializePotentialDrag(const PointerEvent&) override { note("ready"); }
    void OnBeginDrag(const PointerEvent&) override { note("begin"); }
    void OnDrag(const PointerEvent&) override { note("drag"); }
    void OnEndDrag(const PointerEvent&) override { note("end"); }
    void OnDrop(const PointerEvent&) override { note("drop"); }
    void OnScroll(const PointerEvent&) override { note("scroll"); }
};

/// A list that drags, holding an item that clicks, whose icon receives nothing; and beside them a bin.
class EventSystemTest : public CanvasFixture {
protected:
    using enum UiEvent;

    // The icon covers (120, 120), where many of the tests press. It receives nothing, so events
    // have to bubble from it to the item and the list.
    EventSystemTest() { Add("icon", {0, 0, 50, 50}, &item); }

    Spy& Watch(Image& image, std::initializer_list<UiEvent> events)
    {
        Spy& spy = image.sceneObject().AddComponent<Spy>();
        spy.Receive(events);
        spy.note = [this, name = image.name()](const char* event) { heard += name + "." + event + " "; };
        return spy;
    }

    std::string Heard() { return Frames(), std::exchange(heard, ""); }

    std::string heard;
    // The members are built in this order: `heard` before the spies that write to it, and the list
    // before the item placed inside it.
    Spy& list =
        Watch(Add("list", {100, 100, 200, 200}), {InitializePotentialDrag, BeginDrag, UiEvent::Drag, EndDrag, Scroll});
    Spy& item = Watch(Add("item", {0, 0, 100, 100}, &list), {PointerDown, PointerUp, PointerClick});
    Spy& bin = Watch(Add("bin", {400, 100, 100, 100}), {Drop, PointerDown, PointerUp, PointerClick});
};

TEST_F(EventSystemTest, EventsBubbleAndADragTakesTheClick)
{
    // Moving 5 pixels is too little for a drag, so it still clicks. The name needs its class
    // because the enumerator Drag hides the function here.
    CanvasFixture::Drag({120, 120}, {{125, 120}});
    EXPECT_EQ(Heard(), "item.down list.ready item.up item.click ");
    // A move of 20 pixels starts the drag. The item gets its up at once and no click later, and
    // the bin hears the drop before the list hears the end.
    CanvasFixture::Drag({120, 120}, {{140, 120}, {450, 150}});
    EXPECT_EQ(Heard(), "item.down list.ready list.begin item.up list.drag list.drag bin.drop list.end ");
    // Nothing around the bin drags, and the release is over something else, so there is neither a
    // drag nor a click.
    CanvasFixture::Drag({450, 150}, {{120, 120}});
    EXPECT_EQ(Heard(), "bin.down bin.up ");
    input.TurnWheel({0, 1});
    EXPECT_EQ(Heard(), "list.scroll ");

    // An empty way is allowed only without a release, which would read its last point.
    CanvasFixture::Drag({450, 150}, {}, false);
    input.CancelAll();
    EXPECT_EQ(Heard(), "bin.down bin.up ");
}

TEST_F(EventSystemTest, EnterAndExitReachEveryAncestorOnce)
{
    list.Receive({PointerEnter, PointerExit});
    item.Receive({PointerEnter, PointerExit});
    // Enter goes from the inside out. From the icon to the bare item nothing is heard, as the
    // pointer never left the item, and at (250, 250) it is still inside the list.
    const std::pair<Vec2, const char*> steps[] = {
        {{120, 120}, "item.enter list.enter "}, {{180, 180}, ""}, {{250, 250}, "item.exit "}, {{0, 0}, "list.exit "}};
    for (const auto& [point, events] : steps) {
        input.MovePointer(point);
        EXPECT_EQ(Heard(), events);
    }
}

TEST_F(EventSystemTest, FingersAreFollowedApart)
{
    // This adds to what the bin receives already, as the downs and clicks below show.
    bin.Receive({PointerExit});
    input.PressPointer({120, 120}, 0);
    // The second finger makes a whole click while the first is still down, and lifting it counts
    // as leaving the bin.
    input.Click({450, 150}, 1);
    EXPECT_EQ(Heard(), "item.down list.ready bin.down bin.up bin.click bin.exit ");
    input.ReleasePointer({120, 120}, 0);
    EXPECT_EQ(Heard(), "item.up item.click ");
}

TEST_F(EventSystemTest, AReceiverMayThrowOrDestroyEverything)
{
    item.note = [](const char*) { Fail("broken"); };
    Click({120, 120});
    // The item throws at its events, but the list must still get its own.
    EXPECT_EQ(Heard(), "list.ready ");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("broken"));

    // The item destroys the whole canvas at the press, so the rest of the drag has no one left to
    // tell.
    item.note = [this](const char*) { canvas.sceneObject().DestroyNow(); };
    CanvasFixture::Drag({120, 120}, {{450, 150}});
    EXPECT_EQ(Heard(), "");
}

} // namespace
} // namespace dischost
