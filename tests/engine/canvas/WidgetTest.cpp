/*
 * Drives the widgets by clicks, drags, keys and typed text, and checks their values, the callbacks
 * they send and what they show. The helpers put each widget on an Image of its own, which gives
 * the pointer something to hit. Input is queued and handled one frame at a time, so a test looks
 * at results only after the frames have run. Within a test each step starts from the selection,
 * value or scroll position that the last one left.
 */
#include "CanvasFixture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/TextField.h"
#include "engine/canvas/Toggle.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/Template.h"

namespace dischost {
namespace {

class WidgetTest : public CanvasFixture {
protected:
    template <class T>
    T& AddWidget(Rect rect)
    {
        return Add("widget", rect).sceneObject().AddComponent<T>();
    }

    template <class T>
    T& AddField(Rect rect)
    {
        // The text fills the whole field, so positions in the field and in its text agree.
        T& field = AddWidget<T>(rect);
        field.textComponent = Add<Text>("text", {0, 0, rect.width, rect.height}, &field);
        return field;
    }

    void Type(std::string text)
    {
        input.TypeText(std::move(text));
        Frames();
    }
};

TEST_F(WidgetTest, AButtonFromAFileSendsItsMessageUnlessDisabledOrCovered)
{
    struct Dialog : Component {
        int heard = 0;
        // Adds one for "OK" and nothing for other messages, as the comparison binds tighter than
        // the sum.
        bool OnMessage(std::string_view message, std::string_view) override { return heard += message == "OK"; }
    };
    RegisterCanvasTypes();
    // The template below names its components by type, so they must be registered before it is
    // instantiated.
    Global<ComponentTypes>().Add<Dialog>("Dialog");
    SceneObject& box = std::make_shared<Template>(R"({"components": [{"type": "Dialog"}, {"type": "CanvasGroup"}],
        "children": [{"name": "ok", "rect": {"size": [100, 50]}, "components": [{"type": "Image"},
            {"type": "Button", "onClick": [{"target": {"object": ""}, "message": "OK"}]}]}]})")
                           ->Instantiate(&canvas.transform());
    // Presses once by pointer and once by Return, so a working button gives 2. The click is at the
    // middle of the 720 by 1280 screen, where the box stands.
    const auto presses = [&] {
        Click({360, 640});
        box.GetComponentInChildren<Button>()->Select();
        Tap({Key::Return});
        return std::exchange(box.GetComponent<Dialog>()->heard, 0);
    };
    EXPECT_EQ(presses(), 2);
    box.GetComponent<CanvasGroup>()->SetInteractable(false);
    // The tint changes at once, without a frame in between.
    EXPECT_EQ(box.GetComponentInChildren<Image>()->tint(), StateColors().disabled);
    EXPECT_EQ(presses(), 0);
    box.GetComponent<CanvasGroup>()->SetInteractable(true);
    // The group is usable again by now, so only the cover can stop the presses. It stops the key
    // as well as the pointer.
    Add("cover", {0, 0, 720, 1280});
    EXPECT_EQ(presses(), 0);
}

TEST_F(WidgetTest, KeysMoveTheSelectionPastWhatCannotBeUsed)
{
    auto& top = AddWidget<Toggle>({100, 500, 50, 50});
    AddWidget<Toggle>({100, 400, 50, 50}).SetInteractable(false);
    auto& bottom = AddWidget<Toggle>({100, 300, 50, 50});
    top.SetGraphic(&Add("mark", {0, 0, 9, 9}, &top));
    EXPECT_FALSE(top.graphic()->enabled());
    // Tab selects the top toggle, Space turns it on, and Down skips the disabled one in the
    // middle.
    Tap({Key::Tab, Key::Space, Key::Down});
    EXPECT_TRUE(top.isOn() && top.graphic()->enabled() && bottom.isSelected());
    // From the last toggle Tab goes round to the first.
    Tap({Key::Tab});
    EXPECT_TRUE(top.isSelected());
    Click({600, 600});
    EXPECT_FALSE(top.isSelected());
}

TEST_F(WidgetTest, ASliderFollowsThePointerAndTheKeys)
{
    auto& slider = AddWidget<Slider>({100, 100, 200, 40});
    slider.handleRect = Add("handle", {-20, 0, 40, 40}, &slider).transform();
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.Add([&](float value) { values.push_back(value); });

    Click({200, 120});
    // The press at 210 grabs the handle 10 off its centre at 200 and changes nothing. That
    // distance is kept, so 250 puts the centre at 240, and (240 - 100) / 200 gives 70. Moving from
    // 700 to 710 leaves the value at 100 and sends no event.
    Drag({210, 120}, {{250, 120}, {700, 120}, {710, 120}});
    Tap({Key::Left});
    slider.direction = SliderDirection::RightToLeft;
    // Counted from the right, 250 is (300 - 250) / 200 = 25 of 100, while the handle stands at
    // 0.75 from the left.
    Click({250, 120});
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMin().x, 0.75f);
    // NAN falls back to the minimum, which is the last 0 in the list.
    slider.SetValue(NAN);
    EXPECT_THAT(values, ElementsAre(50, 70, 100, 99, 25, 0));
}

TEST_F(WidgetTest, ADropdownOpensOverEverythingAndOnTheSideWithRoom)
{
    auto& dropdown = AddWidget<Dropdown>({100, 600, 200, 40});
    dropdown.captionText = Add<Text>("caption", {0, 0, 200, 40}, &dropdown);
    dropdown.SetOptions({"a", "b", "c", "d"});
    dropdown.visibleRows = 3;
    auto& behind = AddWidget<Toggle>({0, 0, 720, 600});
    std::vector<int> values;
    dropdown.onValueChanged.Add([&](int value) { values.push_back(value); });

    Click({150, 620});
    // The list hangs below the dropdown in rows of 40 from 600 down, so 540 is in the second row.
    // It must lie over `behind`, which was added later.
    Click({150, 540});
    EXPECT_EQ(dropdown.captionText->text(), "b");
    Click({150, 620});
    // The click outside only closes the list and must not reach the toggle beneath.
    Click({600, 300});
    EXPECT_FALSE(dropdown.isExpanded() || behind.isOn());
    // Escape drops the first move without an event. The second time Down goes from "b" to "d" and
    // stays there, so Return sends 3.
    Tap({Key::Return, Key::Down, Key::Escape, Key::Return, Key::Down, Key::Down, Key::Down, Key::Return});

    behind.sceneObject().SetActive(false);
    // There is no room below at the bottom edge, so the list opens upwards, from 40 to 160.
    dropdown.transform().SetAnchoredPosition({100, 0});
    Click({150, 20});
    Click({150, 140});
    EXPECT_THAT(values, ElementsAre(1, 3, 1)) << "with the last row scrolled into view, the second is on top";
    // Only the caption is left, so the closed lists are gone.
    EXPECT_EQ(dropdown.transform().childCount(), 1);
}

TEST_F(WidgetTest, AFieldEditsWholeCharacters)
{
    auto& field = AddField<InputField>({100, 100, 120, 40});
    std::vector<std::string> ends;
    field.onEndEdit.Add([&](const std::string& text) { ends.push_back(text); });
    Click({150, 120});
    EXPECT_TRUE(Global<Keyboard>().open);
    Type("aé😀z");
    // Left and Backspace remove the emoji as one character, although it is 4 bytes. Home and
    // Delete take the "a", and the last Backspace has nothing before it to remove.
    Tap({Key::Left, Key::Backspace, Key::Home, Key::Delete, Key::Backspace});
    EXPECT_EQ(field.text(), "éz");
    // Selects the "é", cuts it and pastes it after the "z", which makes "zé".
    Tap({Key::Right}, Key::Shift);
    Tap({Key::X}, Key::Control);
    Tap({Key::End});
    Tap({Key::V}, Key::Control);
    Tap({Key::Return});
    EXPECT_FALSE(Global<Keyboard>().open);

    // Dragging across the field selects all of its text, so the typing replaces it.
    Drag({101, 120}, {{219, 120}});
    Type("a text that is far too long");
    EXPECT_EQ(field.text(), "a text that is far too long");
    // The glyphs end at the field's right edge of 120 because those outside are cut off.
    EXPECT_NEAR(field.textComponent->mesh().Extent().max().x, 120, 0.01f);
    Click({216, 120});
    EXPECT_EQ(field.caretPosition(), 27) << "it has scrolled to the end";
    Tap({Key::Escape});
    // Escape brings back the text from before the edit, so "zé" is reported twice.
    EXPECT_THAT(ends, ElementsAre("zé", "zé"));
}

TEST_F(WidgetTest, AFieldRestrictsWhatIsTyped)
{
    auto& field = AddField<InputField>({100, 100, 300, 40});
    field.Focus();
    // A limit of 0 means none, and 3 counts characters, not bytes. Newlines and tabs are dropped,
    // a minus counts only in front and a decimal takes one point. A password shows one star for
    // each character. It comes last because the copy below needs the field to hold it.
    const struct {
        ContentType type;
        int limit;
        const char *typed, *text, *shown;
    } cases[] = {
        {ContentType::Standard, 3, "é\n\tbcd", "ébc", "ébc"}, {ContentType::Integer, 0, "-1-2.x3", "-123", "-123"},
        {ContentType::Decimal, 0, "1.2.3-", "1.23", "1.23"},  {ContentType::Alphanumeric, 0, "a_1 B", "a1B", "a1B"},
        {ContentType::Password, 0, "pé", "pé", "**"},
    };
    for (const auto& c : cases) {
        field.SetText("");
        field.contentType = c.type;
        field.characterLimit = c.limit;
        Type(c.typed);
        EXPECT_EQ(field.text(), c.text);
        EXPECT_EQ(field.textComponent->text(), c.shown);
    }
    Tap({Key::A, Key::C}, Key::Control);
    EXPECT_EQ(Global<Keyboard>().clipboard, "") << "a password cannot be copied";
}

TEST_F(WidgetTest, ANativeFieldGivesItsReasonsAndTheKeyboardHeight)
{
    auto& first = AddField<NativeInputField>({100, 200, 200, 40});
    auto& second = AddField<NativeInputField>({100, 100, 200, 40});
    first.nextField = second;
    std::string heard;
    // Writes each edit as "<", the reason for its begin, the text, the reason for its end and ">".
    // A keyboard height appears in brackets.
    for (NativeInputField* field : {&first, &second}) {
        field->onBeginEdit.Add([&](auto reason) { heard += fmt::format("<{}", static_cast<int>(reason)); });
        field->onEndEdit.Add([&](auto& text, auto why) { heard += fmt::format("{}{}>", text, static_cast<int>(why)); });
    }
    NativeInputField::onKeyboardHeightChanged().Add([&](int height) { heard += fmt::format("[{}]", height); });

    Click({150, 220});
    Type("a");
    // The first Return ends "a" with 3 and begins the next field with 1. That one has no next
    // field, so the second Return ends it with 2.
    Tap({Key::Return, Key::Return});
    first.Focus();
    Global<Keyboard>().height = 500;
    Type("b");
    // Escape ends with 1 and keeps "ab", unlike in an InputField.
    Tap({Key::Escape});
    Click({150, 220});
    Click({600, 600});
    second.Select();
    // Destroying a field during an edit still reports an end, with 4, and closes the keyboard.
    second.sceneObject().DestroyNow();
    EXPECT_EQ(heard, "<0a3><12><2[500]ab1><0ab0><24>");
    EXPECT_FALSE(Global<Keyboard>().open);
}

TEST_F(WidgetTest, AScrollViewDragsCoastsAndComesToRestInRange)
{
    auto& view = AddWidget<ScrollView>({100, 100, 200, 200});
    view.content = Add("content", {0, 0, 100, 1200}, &view).transform();
    view.horizontal = false;
    int changes = 0;
    view.onValueChanged.Add([&](Vec2) { ++changes; });
    const auto y = [&] { return view.content->anchoredPosition().y; };

    Drag({150, 290}, {{150, 270}, {170, 250}, {190, 230}}, false);
    // The drag starts only at 270, so 40 of the 60 units count, out of a range of 1200 - 200 =
    // 1000. The sideways part is ignored.
    EXPECT_THAT(view.normalizedPosition(), IsNear(Vec2(0, 0.04f)));
    input.ReleasePointer({190, 230});
    Frames(300);
    EXPECT_LT(y(), -200);
    EXPECT_EQ(view.velocity, Vec2(0));

    view.SetVerticalNormalizedPosition(1);
    Drag({150, 290}, {{150, 270}, {150, 170}}, false);
    // The pointer goes 100 past the end, but the content follows by only 20 to 60.
    EXPECT_TRUE(y() < -1020 && y() > -1060) << "it resists past the end: " << y();
    input.ReleasePointer({150, 170});
    Frames(120);
    EXPECT_NEAR(y(), -1000, 0.02f);
    changes = 0;
    Frames(3);
    // Once at rest the view must stop sending changes.
    EXPECT_EQ(changes, 0);

    input.TurnWheel({0, -1});
    Frames();
    // One notch of the wheel moves the content by 60.
    EXPECT_NEAR(y(), -940, 0.02f);
    view.movementType = ScrollMovement::Clamped;
    // At this speed one frame would carry it about 1667 units, far past the 940 that are left.
    // Clamped stops it at 0 without overshooting.
    view.velocity = {0, 1e5f};
    Frames();
    EXPECT_NEAR(y(), 0, 0.02f);
}

} // namespace
} // namespace dischost
