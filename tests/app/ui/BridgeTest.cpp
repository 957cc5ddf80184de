/*
 * Drives the pointer bridges and input field helpers with simulated presses, drags and typed text,
 * and checks what their callbacks say. The fixture puts one image with a UIEventManager on the
 * built-in UI. Lua callbacks append words to the global string `heard`; Heard() runs frames until
 * the queued input is handled, then returns that string and empties it. An expectation therefore
 * covers just what was said since the last Heard(), and the order of the words is the order of the
 * calls.
 */
#include "UiTest.h"
#include "engine/input/Keyboard.h"
#include "ui/InputFieldHelpers.h"
#include "ui/PointerBridges.h"

namespace dischost {
namespace {

class Bridge : public UiTest {
protected:
    // `object` and `bridge` are Lua globals, so later chunks in a test reach the same pad and the
    // same bridge.
    Bridge() { Lua("object = box('pad', layer, 100, 100, 200, 200) bridge = UIEventManager.Get(object)"); }

    // The pad covers 100 to 300 on both axes, so 150 is on it and 500 is clear of it.
    static constexpr Vec2 kInside{150, 150};
    static constexpr Vec2 kOutside{500, 500};
};

TEST_F(Bridge, KeepsOneCallbackForEachPointerEvent)
{
    // A second onClick() takes the place of the first, which is why "replaced" is not heard. The
    // click callback receives the object itself, hence the name "pad".
    Lua(R"(assert(UIEventManager.Get(object) == bridge)
           assert(bridge:onDown(say "down") and bridge:onUp(say "up") and bridge:onClick(say "replaced"))
           click = function(sender) echo(sender.name) end
           bridge:onClick(click))");
    input.Click(kInside);
    input.Click(kOutside);
    EXPECT_EQ(Heard(), "down up pad ");

    // removeClick() empties the delegate, yet getCkickFun() still returns the last function set.
    // Passing nil to onUp() removes the up callback, so the next click says just "down".
    Lua("bridge:removeClick() bridge:onUp(nil) assert(bridge:getCkickFun() == click and not bridge.onClickDelegate)");
    input.Click(kInside);
    EXPECT_EQ(Heard(), "down ");

    Lua("bridge.onClickDelegate = UIEventManager.VoidDelegate(click) bridge:OnPointerClick(E.PointerEvent.New())");
    EXPECT_EQ(Heard(), "pad ");
    // Asking for the bridge of nil gives nil and logs an error instead of raising one.
    Lua("assert(UIEventManager.Get(nil) == nil)");
    EXPECT_EQ(log.TakeErrors(), "对象为空\n");
}

TEST_F(Bridge, SimulatesAnEventWithoutARecord)
{
    // Handlers must accept nil in place of an event. The words follow the order of the handler
    // list: OnDrop, OnPointerClick, OnPointerDown. A drag callback still gets an event table to
    // read, whose position.x is 0.
    Lua(R"(bridge:onClick(say "click") bridge:onDown(say "down") bridge:onDrop(say "drop")
           for _, handler in ipairs({"OnCancel", "OnDeselect", "OnDrop", "OnInitializePotentialDrag", "OnMove",
                                     "OnPointerClick", "OnPointerDown", "OnPointerEnter", "OnPointerExit",
                                     "OnPointerUp", "OnScroll", "OnSelect", "OnSubmit", "OnUpdateSelected"}) do
               bridge[handler](bridge, nil)
           end
           local drags = UIDragManager.Get(object)
           drags:onDrag(function(event) echo(event.position.x) end)
           drags:OnBeginDrag(nil) drags:OnDrag(nil) drags:OnEndDrag(nil)
           local viewer = VSUIEventManager.Get(object)
           viewer:onClick(say "viewer") viewer:OnPointerClick(nil)
           local pages = object:AddComponent(PageView)
           pages:OnBeginDrag(nil) pages:OnEndDrag(nil))");
    EXPECT_EQ(Heard(), "drop click down 0 viewer ");
}

TEST_F(Bridge, RepeatsALongPressUntilThePointerLeaves)
{
    // With timeScale at 0, a long press that counted scaled time would not fire at all.
    Lua("bridge:onLongClick(say 'long') bridge:onClick(say 'click') Engine.Time.timeScale = 0");
    input.PressPointer(kInside);
    // Three frames of 0.04 s make 0.12 s, too short for a first call. Four more bring the press to
    // 0.28 s, by which time two calls have come; the release still counts as a click.
    Frames(3, 0.04);
    EXPECT_EQ(Heard(), "");
    Frames(4, 0.04);
    input.ReleasePointer(kInside);
    EXPECT_EQ(Heard(), "long long click ");

    input.PressPointer(kInside);
    // Leaving the graphic ends the long press, and the release outside gives no click either.
    input.MovePointer(kOutside);
    Frames(20);
    EXPECT_EQ(Heard(), "");
    input.ReleasePointer(kOutside);

    // The down function runs before the press is noted, and disabling the bridge pauses the poll alone.
    Lua("bridge:onDown(function() bridge.enabled = false end)");
    input.PressPointer(kInside);
    Frames(5, 0.04);
    EXPECT_EQ(Heard(), "");
    // The press began 0.2 s ago. A single frame of 0.04 s is enough for a call now, so the time
    // spent disabled counts towards the press.
    Lua("bridge.enabled = true");
    Frames(1, 0.04);
    EXPECT_EQ(Heard(), "long ");
    Lua("bridge.enabled = false bridge.enabled = true");
    Frames(3, 0.04);
    EXPECT_EQ(Heard(), "long ") << "the press outlasts a pause of the poll";
}

TEST_F(Bridge, TracksATouchThatBeganOverItsOwnGraphic)
{
    // The child covers 250 to 450, so it shares 250 to 300 with the pad and lies on top there.
    // Both callbacks are set on the pad's bridge alone.
    Lua(R"(box("child", object, 150, 150, 200, 200)
           bridge:onTouchAnywhere(say "any")
           bridge:onTouch(function(position, dis, ended) echo(position.x .. "+" .. dis.x, ended) end))");
    for (const int pointer : {Pointer::kMouse, 0}) {
        // The press at 260 is over both graphics. `dis` is the way moved since the previous call:
        // 0, then 300 - 260 = 40, then 600 - 300 = 300. The release adds a last call with 0 and
        // `ended` true, although the pointer has long left the pad.
        Drag({{260, 260}, {300, 260}, {600, 260}}, pointer);
        EXPECT_EQ(Heard(), "any 260+0 false 300+40 false 600+300 false 600+0 true ") << "under the child too";
        // This press is over the child alone. Moving onto the pad afterwards does not start a
        // touch there.
        Drag({{400, 400}, kInside}, pointer);
        EXPECT_EQ(Heard(), "any ") << "over the child alone";
    }
}

TEST_F(Bridge, DragsGoToTheNearestDragManagerAndDropOnTheBridge)
{
    // The handle fills its parent and has a UIEventManager but no drag manager, so the drag has to
    // pass it and reach the parent's. The point kOutside lies on this box, which covers 400 to
    // 600.
    Lua(R"(local parent = box("parent", layer, 400, 400, 200, 200)
           UIEventManager.Get(box("handle", parent, 0, 0, 200, 200))
           drags = UIDragManager.Get(parent)
           drags:onBeginDrag(say "begin")
           drags:onDrag(function(event) echo(event.position.x) end)
           drags:onEndDrag(say "end")
           bridge:onDrop(say "drop"))");
    // Pressing at 500 without moving is no drag yet, so the one position reported is 150. The drop
    // reaches the pad before the end reaches the dragged object.
    Drag({kOutside, kInside});
    EXPECT_EQ(Heard(), "begin 150 drop end ");
    // removeDrag() silences the begin and end callbacks along with the drag one.
    Lua("drags:removeDrag() bridge:removeDrop()");
    Drag({kOutside, kInside});
    EXPECT_EQ(Heard(), "");
}

TEST_F(Bridge, ACallbackMayRemoveItselfDestroyItsObjectOrFail)
{
    // The callback drops the bridge's reference to itself and forces a collection while it runs.
    // It must stay alive until it returns, or "once" would not be said.
    Lua("bridge:onClick(function() bridge:removeAllEvent() collectgarbage() echo('once') end)");
    input.Click(kInside);
    input.Click(kInside);
    EXPECT_EQ(Heard(), "once ");

    // An error in one callback is logged and does not keep the later click from arriving.
    Lua("bridge:onDown(function() error('broken') end) bridge:onClick(say 'click')");
    input.Click(kInside);
    EXPECT_EQ(Heard(), "click ");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("broken"));

    // The failing down callback goes first, so that it logs nothing more. onTouchAnywhere then
    // destroys the object in the middle of the press: neither "late" nor the "click" callback
    // still set from above may run on it.
    Lua(R"(bridge:removeDown()
           bridge:onTouch(say "late")
           bridge:onTouchAnywhere(function() E.Object.DestroyImmediate(object) echo("gone") end))");
    input.Click(kInside);
    EXPECT_EQ(Heard(), "gone ");
}

TEST_F(Bridge, AddsListenersToTheWidgetOnItsObject)
{
    // Each row names a widget class, its add and remove methods, and a change that triggers the
    // listener. Without the widget both methods return a false value. With it, listeners add up
    // and run in the order added, so echo prints the value before "|", and adding nil is accepted
    // without effect. The fourth row passes two values, the text and 4.
    Lua(R"(local edit = function(field) field:Focus() field.text = "new" field:Unfocus() end
           families = {
               { E.InputField, "onValueChanged", "removeValueChanged", edit },
               { E.InputField, "onEndEdit", "removeEndEdit", edit },
               { E.NativeInputField, "onAdvancedValueChanged", "removeAdvancedValueChanged", edit },
               { E.NativeInputField, "onAdvancedEndEdit", "removeAdvancedEndEdit", edit },
               { E.NativeInputField, "onAdvancedBeginEdit", "removeAdvancedBeginEdit", edit },
               { E.Toggle, "ToggleOnValueChanged", "RemoveToggleOnValueChanged", function(t) t.isOn = true end },
               { E.Slider, "SliderOnValueChanged", "RemoveSliderOnValueChanged", function(s) s.value = 0.5 end },
               { E.Dropdown, "DropDownOnValueChanged", "RemoveDropDownOnValueChanged",
                 function(d) d.options = { "a", "b" } d.value = 1 end },
           }
           for _, family in ipairs(families) do
               local class, add, remove, change = unpack(family)
               local bridge = UIEventManager.Get(box("widget", layer, 0, 0, 100, 100))
               assert(not bridge[add](bridge, echo) and not bridge[remove](bridge), add)
               local widget = bridge.sceneObject:AddComponent(class)
               assert(bridge[add](bridge, say "removed") and bridge[remove](bridge), add)
               assert(bridge[add](bridge, echo) and bridge[add](bridge, nil) and bridge[add](bridge, say "|"), add)
               change(widget)
           end)");
    EXPECT_EQ(Heard(), "new | new | new | new 4 | 2 | true | 0.5 | 1 | ");
}

TEST_F(Bridge, ForgetsItsKeyboardListenersWhenItIsDestroyed)
{
    // The remove call takes away the listener added last and leaves echo in place.
    Lua(R"(assert(not bridge:onAdvancedKeyboardHeightChanged(echo))
           object:AddComponent(E.NativeInputField)
           bridge:onAdvancedKeyboardHeightChanged(echo)
           bridge:onAdvancedKeyboardHeightChanged(say "removed")
           assert(bridge:removeAdvancedKeyboardHeightChanged()))");
    Global<Keyboard>().height = 300;
    Frames();
    // The keyboard is global and outlives the bridge. Its change back to 0 must not reach echo, so
    // 300 stays the only height heard.
    Lua("E.Object.DestroyImmediate(object)");
    Global<Keyboard>().height = 0;
    Frames();
    EXPECT_EQ(Heard(), "300 ");
}

TEST_F(Bridge, InAScrollViewTheClickComesThroughTheButton)
{
    EXPECT_THAT(LuaError("bridge:OnClickInScroll(echo)"), HasSubstr("no Button"));
    // Once the click goes through the button, the bridge's own down callback stays silent,
    // although it was set before.
    Lua(R"(object:AddComponent(E.Button)
           bridge:onDown(say "down")
           bridge:OnClickInScroll(function(sender) echo(sender.name) end))");
    input.Click(kInside);
    EXPECT_EQ(Heard(), "pad ");
}

TEST_F(Bridge, TheSmallBridgesTakeOnlyTheirOwnEvents)
{
    // The inner box covers 100 to 200 and takes clicks alone, so the press passes up to the pad's
    // bridge while the click stays with the viewer.
    Lua(R"(bridge:onDown(say "parent")
           VSUIEventManager.Get(box("inner", object, 0, 0, 100, 100)):onClick(say "viewer"))");
    input.Click(kInside);
    EXPECT_EQ(Heard(), "parent viewer ");

    std::string calls;
    auto& press = SceneObject::Find("inner")->AddComponent<UIOnPressEvent>();
    press.onDownLuaFun = [&](SceneObject&) { calls += "down "; };
    press.onUpLuaFun = [&](SceneObject&) { calls += "up "; };
    Drag({kInside, kOutside});
    EXPECT_EQ(calls, "down up up ") << "for the exit, and for the release";
}

TEST_F(Bridge, InputFieldHelpersFilterAndPassOnTheText)
{
    // Adding echo three times and removing it once leaves two calls per value. `once` takes itself
    // off the list while the list is being run, and the functions behind it must still get "a".
    // After the list is destroyed, nothing more is heard, not even from the listener added through
    // the bridge.
    Lua(R"(field = object:AddComponent(E.InputField)
           list = object:AddComponent(InputFieldClick)
           local function once() list:RemoveFunction(once) echo("once") end
           for _, f in ipairs { once, echo, echo, echo } do list:AddFunction(f) end
           list:RemoveFunction(echo)
           list:SetInputFieldValue("a")
           list:SetInputFieldValue("b")
           bridge:onValueChanged(say "silenced")
           E.Object.DestroyImmediate(list)
           field.text = "")");
    EXPECT_EQ(Heard(), "once a a b b ");

    SceneObject::Find("pad")->AddComponent<InputRestrictEmoji>();
    input.Click(kInside);
    // In UTF-8 the accented letter takes two bytes and the Chinese character three; both must
    // pass. The two emoji take four and are dropped, while the "!" typed with one of them stays.
    input.TypeText("é😀中");
    input.TypeText("🥏!");
    // Eval() runs no frames by itself, unlike Heard(), so the typed text has to be handled first.
    Settle();
    EXPECT_EQ(Eval<std::string>("field.text"), "é中!");
}

} // namespace
} // namespace dischost
