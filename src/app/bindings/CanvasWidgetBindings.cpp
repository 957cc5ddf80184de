/*
 * Exposes the interactive canvas widgets to scripts: buttons, toggles, sliders, dropdowns, text
 * fields and scroll views. Selectable is the common base of the widgets in the first three
 * helpers, while ScrollView derives straight from Component. Toggle, Slider, Dropdown and
 * TextField can be set in two ways: by assigning a property, or by a Set method with a notify
 * argument that a script may pass as false. Their event members are read-only, so a script can
 * reach an event but not put another in its place.
 */
#include "app/bindings/Areas.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/TextField.h"
#include "engine/canvas/Toggle.h"

namespace dischost {
namespace {

// StateColors has a constructor, so a script can build a set of colors and assign it to the colors
// of a Selectable, which runs SetColors.
void BindButtons(const Module& engine)
{
    engine.Class<StateColors>("StateColors")
        .Constructor<>()
        .Field("normal", &StateColors::normal)
        .Field("highlighted", &StateColors::highlighted)
        .Field("pressed", &StateColors::pressed)
        .Field("disabled", &StateColors::disabled);

    engine.Class<Selectable, Component>("Selectable")
        .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Property("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic)
        .Property("colors", &Selectable::colors, &Selectable::SetColors)
        .Method("Select()", &Selectable::Select);

    engine.Class<Button, Selectable>("Button").ReadOnly("onClick", &Button::onClick).Method("Click()", &Button::Click);

    // SetIsOn takes a second argument, and a pointer to it would carry no default for that, so the
    // setter of isOn is a lambda whose call picks up the C++ default. The method binding states
    // its own default: SetIsOn(true) in a script becomes SetIsOn(true, true).
    engine.Class<Toggle, Selectable>("Toggle")
        .ReadOnly("onValueChanged", &Toggle::onValueChanged)
        .Property("isOn", &Toggle::isOn, [](Toggle& self, bool on) { self.SetIsOn(on); })
        .Method("SetIsOn(on, notify)", &Toggle::SetIsOn, Defaults(true))
        .Property("graphic", &Toggle::graphic, &Toggle::SetGraphic);
}

void BindChoosers(const Module& engine)
{
    engine.Enum<SliderDirection>("SliderDirection");
    // The limits, direction and wholeNumbers are plain members, so the binding runs no Slider code
    // when a script changes them; value and normalizedValue do go through setters. SetValue(5)
    // passes notify as true, SetValue(5, false) as false.
    engine.Class<Slider, Selectable>("Slider")
        .ReadOnly("onValueChanged", &Slider::onValueChanged)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("value", &Slider::value, [](Slider& self, float value) { self.SetValue(value); })
        .Method("SetValue(value, notify)", &Slider::SetValue, Defaults(true))
        .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue);

    // Assigning options or value runs a setter, while captionText, visibleRows and the two colors
    // are plain members. isExpanded can only be read; Show and Hide are the calls offered beside
    // it.
    engine.Class<Dropdown, Selectable>("Dropdown")
        .ReadOnly("onValueChanged", &Dropdown::onValueChanged)
        .Field("captionText", &Dropdown::captionText)
        .Field("visibleRows", &Dropdown::visibleRows)
        .Field("listColor", &Dropdown::listColor)
        .Field("highlightColor", &Dropdown::highlightColor)
        .Property("options", &Dropdown::options, &Dropdown::SetOptions)
        .Property("value", &Dropdown::value, [](Dropdown& self, int value) { self.SetValue(value); })
        .Method("SetValue(value, notify)", &Dropdown::SetValue, Defaults(true))
        .ReadOnly("isExpanded", &Dropdown::isExpanded)
        .Method("Show()", &Dropdown::Show)
        .Method("Hide()", &Dropdown::Hide);
}

void BindFields(const Module& engine)
{
    engine.Enum<ContentType>("ContentType");
    // contentType, characterLimit and multiLine have no setter, so assigning them does not make
    // the binding look again at the text already held. The text property and SetText both end in
    // TextField::SetText; only the method lets a script choose notify.
    engine.Class<TextField, Selectable>("TextField")
        .ReadOnly("onValueChanged", &TextField::onValueChanged)
        .Field("textComponent", &TextField::textComponent)
        .Field("placeholder", &TextField::placeholder)
        .Field("contentType", &TextField::contentType)
        .Field("characterLimit", &TextField::characterLimit)
        .Field("multiLine", &TextField::multiLine)
        .Property("text", &TextField::text, [](TextField& self, std::string text) { self.SetText(text); })
        .Method("SetText(text, notify)", &TextField::SetText, Defaults(true))
        .Property("caretPosition", &TextField::caretPosition, &TextField::SetCaretPosition)
        .ReadOnly("isFocused", &TextField::isFocused)
        .Method("Focus()", &TextField::Focus)
        .Method("Unfocus()", &TextField::Unfocus);

    // InputField and NativeInputField both derive from TextField and not from one another, so each
    // binds an onEndEdit of its own.
    engine.Class<InputField, TextField>("InputField").ReadOnly("onEndEdit", &InputField::onEndEdit);

    engine.Enum<TextEditBeginReason>("TextEditBeginReason");
    engine.Enum<TextEditEndReason>("TextEditEndReason");
    // onKeyboardHeightChanged is static: one event for the whole class, read without a field at
    // hand. onBeginEdit and onEndEdit are read from a particular field.
    engine.Class<NativeInputField, TextField>("NativeInputField")
        .StaticReadOnly("onKeyboardHeightChanged", &NativeInputField::onKeyboardHeightChanged)
        .ReadOnly("onBeginEdit", &NativeInputField::onBeginEdit)
        .ReadOnly("onEndEdit", &NativeInputField::onEndEdit)
        .Field("nextField", &NativeInputField::nextField);
}

void BindScrollView(const Module& engine)
{
    engine.Enum<ScrollMovement>("ScrollMovement");
    // The scroll position has three properties, each with its own setter: one for both axes
    // together and one for either axis alone. velocity, in contrast, is a plain member that a
    // script can overwrite.
    engine.Class<ScrollView, Component>("ScrollView")
        .ReadOnly("onValueChanged", &ScrollView::onValueChanged)
        .Field("content", &ScrollView::content)
        .Property("viewport", &ScrollView::viewport, &ScrollView::SetViewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("movementType", &ScrollView::movementType)
        .Field("elasticity", &ScrollView::elasticity)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("scrollSensitivity", &ScrollView::scrollSensitivity)
        .Field("velocity", &ScrollView::velocity)
        .Property("normalizedPosition", &ScrollView::normalizedPosition, &ScrollView::SetNormalizedPosition)
        .Property("horizontalNormalizedPosition", &ScrollView::horizontalNormalizedPosition,
                  &ScrollView::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition,
                  &ScrollView::SetVerticalNormalizedPosition)
        .Method("StopMovement()", &ScrollView::StopMovement);
}

} // namespace

void BindCanvasWidgets(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    // Comes first because it registers Selectable, which BindChoosers and BindFields name as the
    // base of their widgets.
    BindButtons(engine);
    BindChoosers(engine);
    BindFields(engine);
    BindScrollView(engine);
}

} // namespace dischost
