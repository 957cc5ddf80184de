/*
 * Lets scripts listen to and simulate interface events through bridge components attached to scene
 * objects. A script obtains a bridge with Get(object) and then registers functions on it in one of
 * two ways: a callback slot holds a single function that the next one replaces, while a widget's
 * event takes added listeners. CallbackIn and ListenersOf generate the set, add and remove
 * functions from a pointer to the member, and BindCallback and BindListeners give them their
 * script names. Handlers that take an event record are wrapped in Simulate, so that scripts can
 * call them too.
 */
#include "app/bindings/Areas.h"
#include "app/bindings/SimulatedEvents.h"
#include "engine/base/Log.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Toggle.h"
#include "ui/InputFieldHelpers.h"
#include "ui/PointerBridges.h"
#include "ui/UIEventManager.h"

namespace dischost {
namespace {

// Fetches the bridge of an object, adding the component when the object has none, so a script need
// not prepare the object beforehand.
template <class Bridge>
Bridge* BridgeOn(SceneObject* object)
{
    if (!object)
        Log::Error("对象为空");
    // A null object has been logged by now and yields a null bridge, so the caller has to be ready
    // for a missing result.
    return object ? &object->GetOrAddComponent<Bridge>() : nullptr;
}

/// The methods that set and remove the one callback in the member `Slot`.
template <auto Slot>
struct CallbackIn;

// The specialisation takes the member pointer apart: from &UIEventManager::onDropDelegate the
// compiler deduces both the bridge class and the function type. A caller names just the slot, and
// Set accepts exactly the type that the slot stores.
template <class Bridge, class Function, Function Bridge::*Slot>
struct CallbackIn<Slot> {
    // Replaces whatever the slot held, so a second call drops the first function. The result is
    // true in every case and says nothing about an earlier callback.
    static bool Set(Bridge& bridge, Function function)
    {
        bridge.*Slot = std::move(function);
        return true;
    }
    // Removing is setting null, which also makes it harmless on an empty slot.
    static bool Remove(Bridge& bridge) { return Set(bridge, nullptr); }
};

/// The methods that add to and empty an event of a widget.
template <class Widget, auto Source>
struct ListenersOf;

// Widget is given apart from Owner because the two can differ: when an event is declared in a base
// class, the type of &Widget::event names that base. Args supply the listener's signature, so a
// listener receives the same arguments that the event sends.
template <class Widget, class Owner, class... Args, Event<Args...> Owner::*Source>
struct ListenersOf<Widget, Source> {
    // The bridge itself has no such event. It is told which widget type to deal with and which
    // member to use, and its own bool result goes back to the script.
    static bool Add(UIEventManager& bridge, std::function<void(Args...)> listener)
    {
        return bridge.Listen<Widget>(Source, std::move(listener));
    }
    // Takes no listener, so a script cannot single one out for removal.
    static bool Remove(UIEventManager& bridge) { return bridge.Silence<Widget>(Source); }
};

// One call binds a pair of methods. The parameter list is appended to the first name, so "onDrop"
// is registered as "onDrop(function)"; the second name is registered exactly as it is passed.
template <auto Slot, class Binder>
void BindCallback(Binder& bridge, std::string_view set, std::string_view remove)
{
    bridge.Method(std::string(set) + "(function)", &CallbackIn<Slot>::Set).Method(remove, &CallbackIn<Slot>::Remove);
}

// The same pairing for widget events: "onEndEdit" becomes "onEndEdit(listener)", and the remove
// name again stays as given.
template <class Widget, auto Source>
void BindListeners(ClassBinder<UIEventManager>& bridge, std::string_view add, std::string_view remove)
{
    bridge.Method(std::string(add) + "(listener)", &ListenersOf<Widget, Source>::Add)
        .Method(remove, &ListenersOf<Widget, Source>::Remove);
}

void BindTrigger(const Module& globals)
{
    using T = CustomEventTrigger;
    // Scripts can construct an entry and choose its eventID. The callback member itself cannot be
    // replaced, only reached.
    globals.Path("Engine")
        .Class<T::Entry>("TriggerEntry")
        .Constructor<>()
        .Field("eventID", &T::Entry::eventID)
        .ReadOnly("callback", &T::Entry::callback);

    // Simulate lets each handler be called with nil: OnPointerClick(nil) reaches the trigger with
    // a default PointerEvent.
    globals.Class<T, Component>("CustomEventTrigger")
        .Field("triggers", &T::triggers)
        .Method("OnCancel(eventData)", &Simulate<T, &T::OnCancel>)
        .Method("OnDeselect(eventData)", &Simulate<T, &T::OnDeselect>)
        .Method("OnDrop(eventData)", &Simulate<T, &T::OnDrop>)
        .Method("OnInitializePotentialDrag(eventData)", &Simulate<T, &T::OnInitializePotentialDrag>)
        .Method("OnMove(eventData)", &Simulate<T, &T::OnMove>)
        .Method("OnPointerClick(eventData)", &Simulate<T, &T::OnPointerClick>)
        .Method("OnPointerDown(eventData)", &Simulate<T, &T::OnPointerDown>)
        .Method("OnPointerEnter(eventData)", &Simulate<T, &T::OnPointerEnter>)
        .Method("OnPointerExit(eventData)", &Simulate<T, &T::OnPointerExit>)
        .Method("OnPointerUp(eventData)", &Simulate<T, &T::OnPointerUp>)
        .Method("OnScroll(eventData)", &Simulate<T, &T::OnScroll>)
        .Method("OnSelect(eventData)", &Simulate<T, &T::OnSelect>)
        .Method("OnSubmit(eventData)", &Simulate<T, &T::OnSubmit>)
        .Method("OnUpdateSelected(eventData)", &Simulate<T, &T::OnUpdateSelected>);
}

// Each line ties one event of one widget type to its own pair of names. InputField and
// NativeInputField have events of the same names, so the native ones carry "Advanced" in the
// script's names to keep them apart.
void BindWidgetFamilies(ClassBinder<UIEventManager>& bridge)
{
    using Native = NativeInputField;
    BindListeners<InputField, &InputField::onValueChanged>(bridge, "onValueChanged", "removeValueChanged");
    BindListeners<InputField, &InputField::onEndEdit>(bridge, "onEndEdit", "removeEndEdit");
    BindListeners<Native, &Native::onValueChanged>(bridge, "onAdvancedValueChanged", "removeAdvancedValueChanged");
    BindListeners<Native, &Native::onEndEdit>(bridge, "onAdvancedEndEdit", "removeAdvancedEndEdit");
    BindListeners<Native, &Native::onBeginEdit>(bridge, "onAdvancedBeginEdit", "removeAdvancedBeginEdit");
    BindListeners<Toggle, &Toggle::onValueChanged>(bridge, "ToggleOnValueChanged", "RemoveToggleOnValueChanged");
    BindListeners<Dropdown, &Dropdown::onValueChanged>(bridge, "DropDownOnValueChanged",
                                                       "RemoveDropDownOnValueChanged");
    BindListeners<Slider, &Slider::onValueChanged>(bridge, "SliderOnValueChanged", "RemoveSliderOnValueChanged");
    BindListeners<ScrollView, &ScrollView::onValueChanged>(bridge, "ScrollOnValueChanged",
                                                           "RemoveScrollOnValueChanged");
}

void BindEventManager(const Module& globals)
{
    using T = UIEventManager;
    // Held in a variable so that the helpers below can add to the same class by reference. Its
    // parent, CustomEventTrigger, has been registered by BindTrigger.
    ClassBinder<T> bridge = globals.Class<T, CustomEventTrigger>("UIEventManager");
    // onClick, OnClickInScroll and onDown call the manager's own methods, and so run whatever
    // those do besides storing a function. removeClick and removeDown bypass the manager and just
    // empty the slot. The delegates are also exposed as fields, which gives scripts a direct way
    // to the drag callbacks, for which no set method is bound here.
    bridge.Function("Get(object)", &BridgeOn<T>)
        .Field("onClickDelegate", &T::onClickDelegate)
        .Field("onLongClickDelegate", &T::onLongClickDelegate)
        .Field("onPointerDownDelegate", &T::onPointerDownDelegate)
        .Field("onPointerUpDelegate", &T::onPointerUpDelegate)
        .Field("onDragDelegate", &T::onDragDelegate)
        .Field("onEndDragDelegate", &T::onEndDragDelegate)
        .Field("onDropDelegate", &T::onDropDelegate)
        .Field("onKeyboardHeightChangeListener", &T::onKeyboardHeightChangeListener)
        .Field("onTouchDelegate", &T::onTouchDelegate)
        .Field("onTouchAnywhereDelegate", &T::onTouchAnywhereDelegate)
        .Field("LongPressDuration", &T::LongPressDuration)
        .Method("getCkickFun()", &T::getCkickFun)
        .Method("OnClickInScroll(function)", &T::OnClickInScroll)
        .Method("onClick(function)", &T::onClick)
        .Method("removeClick", &CallbackIn<&T::onClickDelegate>::Remove)
        .Method("onDown(function)", &T::onDown)
        .Method("removeDown", &CallbackIn<&T::onPointerDownDelegate>::Remove)
        .Method("onAdvancedKeyboardHeightChanged(function)", &T::onAdvancedKeyboardHeightChanged)
        .Method("removeAdvancedKeyboardHeightChanged()", &T::removeAdvancedKeyboardHeightChanged)
        .Method("removeAllEvent()", &T::removeAllEvent);
    // For these callbacks storing the function is all that the bound methods do, so both are
    // generated from the slot.
    BindCallback<&T::onLongClickDelegate>(bridge, "onLongClick", "removeLongClick");
    BindCallback<&T::onPointerUpDelegate>(bridge, "onUp", "removeUp");
    BindCallback<&T::onDropDelegate>(bridge, "onDrop", "removeDrop");
    BindCallback<&T::onTouchDelegate>(bridge, "onTouch", "removeTouch");
    BindCallback<&T::onTouchAnywhereDelegate>(bridge, "onTouchAnywhere", "removeTouchAnywhere");
    BindWidgetFamilies(bridge);

    // The callback types are registered under the path of the class, so a script finds them as
    // members of UIEventManager.
    for (const std::string_view name : {"VoidDelegate", "TouchDelegate", "DefaultDelegate"})
        globals.Path("UIEventManager").Callback(name);
}

void BindSmallBridges(const Module& globals)
{
    using Drag = UIDragManager;
    // The start of a drag can be heard in two ways. onBeginDrag and test replace the one function
    // in beginDragDelegate, while test1 adds to beginDragDelegateEvent and leaves earlier
    // listeners in place. Dragging and its end have a slot each.
    globals.Class<Drag, Component>("UIDragManager")
        .Function("Get(object)", &BridgeOn<Drag>)
        .Field("beginDragDelegate", &Drag::beginDragDelegate)
        .Field("dragDelegate", &Drag::dragDelegate)
        .Field("endDragDelegate", &Drag::endDragDelegate)
        .ReadOnly("beginDragDelegateEvent", &Drag::beginDragDelegateEvent)
        .Method("onBeginDrag(function)", &CallbackIn<&Drag::beginDragDelegate>::Set)
        .Method("onDrag(function)", &CallbackIn<&Drag::dragDelegate>::Set)
        .Method("onEndDrag(function)", &CallbackIn<&Drag::endDragDelegate>::Set)
        .Method("removeDrag()", &Drag::removeDrag)
        .Method("OnBeginDrag(eventData)", &Simulate<Drag, &Drag::OnBeginDrag>)
        .Method("OnDrag(eventData)", &Simulate<Drag, &Drag::OnDrag>)
        .Method("OnEndDrag(eventData)", &Simulate<Drag, &Drag::OnEndDrag>)
        .Method("test(callback)", [](Drag& self, Drag::DragDelegate callback) { self.beginDragDelegate = callback; })
        .Method("test1(callback)",
                [](Drag& self, Drag::DragDelegate callback) { self.beginDragDelegateEvent.Add(callback); });
    globals.Path("UIDragManager").Callback("DragDelegate");

    using Click = CallbackIn<&VSUIEventManager::onClickDelegate>;
    // This bridge has a single slot bound, so removeClick and removeAllEvent are the same
    // function. A slot added later would need a removeAllEvent of its own.
    globals.Class<VSUIEventManager, Component>("VSUIEventManager")
        .Function("Get(object)", &BridgeOn<VSUIEventManager>)
        .Field("onClickDelegate", &VSUIEventManager::onClickDelegate)
        .Method("onClick(function)", &Click::Set)
        .Method("removeClick()", &Click::Remove)
        .Method("removeAllEvent()", &Click::Remove)
        .Method("OnPointerClick(eventData)", &Simulate<VSUIEventManager, &VSUIEventManager::OnPointerClick>);
    globals.Path("VSUIEventManager").Callback("VSVoidDelegate");

    // Unlike the bridges above, this component has no Get function bound, and its functions are
    // added and removed by the component's own methods.
    globals.Class<InputFieldClick, Component>("InputFieldClick")
        .Method("AddFunction(function)", &InputFieldClick::AddFunction)
        .Method("RemoveFunction(function)", &InputFieldClick::RemoveFunction)
        .Method("SetInputFieldValue(text)", &InputFieldClick::SetInputFieldValue);
}

} // namespace

// BindTrigger runs first because UIEventManager is registered as a child of CustomEventTrigger.
void BindUiEvents(const Module& globals)
{
    BindTrigger(globals);
    BindEventManager(globals);
    BindSmallBridges(globals);
}

} // namespace dischost
