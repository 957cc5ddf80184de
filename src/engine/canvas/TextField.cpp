/*
 * Turns pointer events and keystrokes into edits of a text and shows the outcome through a Text
 * component. The text is held twice: as characters_, in which anchor_ and caret_ count, and as
 * text_, the UTF-8 that callers and scene files see. Strokes go from OnUpdateSelected to PressKey
 * or straight to ReplaceSelection, which filters what is typed and ends in Commit, where text_
 * catches up and listeners are told. BeginEdit and EndEdit alone switch editing_, and derived
 * fields learn of it through OnEditBegan and OnEditEnded.
 */
#include "engine/canvas/TextField.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Utf8.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"

#include <algorithm>

namespace dischost {
namespace {

constexpr double kBlinkPeriod = 1;

bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

} // namespace

TextField::TextField()
{
    Receive({UiEvent::PointerClick, UiEvent::Drag, UiEvent::UpdateSelected, UiEvent::Submit});
}

void TextField::SetText(std::string_view text, bool notify)
{
    // Read before the text changes, since it compares the caret with the old length. A selection
    // that reaches the end does not count.
    const bool wasAtEnd = caret_ == std::ssize(characters_) && anchor_ == caret_;
    std::u32string characters = DecodeUtf8(text);
    if (characters != characters_) {
        // Elsewhere the caret keeps its number when the text grows and steps back by as much as it
        // shrinks: caret 3 of 5 characters goes to 2 when 4 are set.
        const int growth = static_cast<int>(std::ssize(characters) - std::ssize(characters_));
        characters_ = std::move(characters);
        // A listener that filters what was just typed leaves the caret where the typing goes on.
        MoveCaret(wasAtEnd ? static_cast<int>(characters_.size()) : caret_ + std::min(growth, 0), false);
    }
    Commit(notify);
}

void TextField::Declare(Fields& fields)
{
    Selectable::Declare(fields);
    // Loading fills text_ alone. OnCreate passes it through SetText, which fills characters_.
    fields("text", text_);
    fields("textComponent", textComponent);
    fields("placeholder", placeholder);
    fields("contentType", contentType);
    fields("characterLimit", characterLimit);
    fields("multiLine", multiLine);
}

void TextField::OnLateUpdate()
{
    if (editing_ && !IsInteractable())
        Unfocus();
    // Done each frame, because the caret blinks and the public members can change without a call.
    Show();
}

void TextField::OnDisable()
{
    Selectable::OnDisable();
    Unfocus();
}

void TextField::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    // Return without a next field, or Escape, ends the editing but leaves the field selected, so a
    // press has to begin it again.
    if (isSelected())
        BeginEdit(TextEditBeginReason::UserSelect);
    // Comes after BeginEdit, which puts the caret at the end.
    PointCaret(event.position, Global<Input>().key(Key::Shift).held);
}

void TextField::OnSelect(const PointerEvent& event)
{
    Selectable::OnSelect(event);
    BeginEdit(event.byUser ? TextEditBeginReason::UserSelect : TextEditBeginReason::ProgrammaticSelect);
}

void TextField::OnDeselect(const PointerEvent& event)
{
    Selectable::OnDeselect(event);
    EndEdit(event.byUser ? TextEditEndReason::UserDeselect : TextEditEndReason::ProgrammaticDeselect);
}

void TextField::OnUpdateSelected(const PointerEvent&)
{
    // Keys that follow a Tab within one frame belong to the field that it led to.
    for (const Keystroke& stroke : std::vector(Global<Input>().keystrokes())) {
        // Looked up for each stroke, as the one before may have moved the selection or ended the
        // editing. In the latter case the remaining strokes are dropped.
        const SceneObject* selected = Global<EventSystem>().selected();
        TextField* field = selected ? selected->GetComponent<TextField>() : nullptr;
        if (!field || !field->editing_)
            return;
        Log::Failures([&] { stroke.text.empty() ? field->PressKey(stroke) : field->ReplaceSelection(stroke.text); });
    }
}

void TextField::OnSubmit(const PointerEvent&)
{
    if (IsReachable())
        BeginEdit(TextEditBeginReason::UserSelect);
}

void TextField::BeginEdit(TextEditBeginReason reason)
{
    if (editing_ || !IsInteractable())
        return;
    // Set first, so that being selected does not begin it again for another reason.
    editing_ = true;
    Select();
    // Whatever the selection set off may have ended the editing already. Going on would open the
    // keyboard that EndEdit has just closed.
    if (!editing_)
        return;
    Global<Keyboard>().open = true;
    MoveCaret(static_cast<int>(characters_.size()), false);
    OnEditBegan(reason);
}

void TextField::EndEdit(TextEditEndReason reason)
{
    // Cleared before anything is called, so that a deselection that follows, or a listener that
    // calls Unfocus, does not report a second end.
    if (!std::exchange(editing_, false))
        return;
    Global<Keyboard>().open = false;
    Show();
    OnEditEnded(reason);
}

void TextField::PassOn(Selectable* next)
{
    // This field ends first: EndEdit closes the shared keyboard, which the next field then opens
    // for itself.
    EndEdit(next ? TextEditEndReason::KeyboardNext : TextEditEndReason::KeyboardDone);
    // A text field is begun directly to keep its reason. Through Select alone, OnSelect would
    // report a different one.
    if (auto* field = dynamic_cast<TextField*>(next))
        field->BeginEdit(TextEditBeginReason::KeyboardNext);
    else if (next)
        next->Select();
}

void TextField::PressKey(const Keystroke& stroke)
{
    if (stroke.control)
        return PressShortcut(stroke);
    switch (stroke.key) {
    case Key::Escape: return EndEdit(TextEditEndReason::KeyboardCancel);
    case Key::Return: return multiLine ? ReplaceSelection("\n") : PassOn(FindNextField());
    case Key::Tab:
        // FindNextField only leads forward, so Shift+Tab always takes the general search.
        return PassOn(FindNextField() && !stroke.shift ? FindNextField() : FindNext(&sceneObject(), stroke.shift));
    case Key::Backspace:
    case Key::Delete:
        // With nothing selected, the neighbouring character is selected and then removed. At
        // either end of the text the caret is clamped, the selection stays empty and nothing
        // changes.
        if (anchor_ == caret_)
            MoveCaret(caret_ + (stroke.key == Key::Delete ? 1 : -1), true);
        return ReplaceSelection("");
    default: return PressCaretKey(stroke);
    }
}

void TextField::PressShortcut(const Keystroke& stroke)
{
    std::string& clipboard = Global<Keyboard>().clipboard;
    if (stroke.key == Key::A) {
        anchor_ = 0;
        MoveCaret(static_cast<int>(characters_.size()), true);
    } else if (stroke.key == Key::V && !clipboard.empty()) {
        // Pasted text passes the same filter as typed text.
        ReplaceSelection(clipboard);
    } else if ((stroke.key == Key::C || stroke.key == Key::X) && anchor_ != caret_ &&
               contentType != ContentType::Password) {
        // The anchor may lie on either side of the caret: anchor 5 and caret 2 copy three
        // characters from 2.
        clipboard = EncodeUtf8(characters_.substr(std::min(anchor_, caret_), std::abs(caret_ - anchor_)));
        if (stroke.key == Key::X)
            ReplaceSelection("");
    }
}

void TextField::PressCaretKey(const Keystroke& stroke)
{
    // Without Shift, an arrow first drops the selection at its near edge: with anchor 2 and caret
    // 5, Left goes to 2 and Right to 5, not to 4 and 6.
    const bool collapses = anchor_ != caret_ && !stroke.shift;
    switch (stroke.key) {
    case Key::Left: return MoveCaret(collapses ? std::min(anchor_, caret_) : caret_ - 1, stroke.shift);
    case Key::Right: return MoveCaret(collapses ? std::max(anchor_, caret_) : caret_ + 1, stroke.shift);
    case Key::Up: return MoveCaret(CaretOnLine(-1), stroke.shift);
    case Key::Down: return MoveCaret(CaretOnLine(1), stroke.shift);
    case Key::Home: return MoveCaret(0, stroke.shift);
    case Key::End: return MoveCaret(static_cast<int>(characters_.size()), stroke.shift);
    default: return;
    }
}

// Judges one character by the text that would stand on both sides of it, the selection already
// taken out.
bool TextField::Accepts(char32_t c, std::u32string_view before, std::u32string_view after) const
{
    if (characterLimit > 0 && std::ssize(before) + std::ssize(after) >= characterLimit)
        return false;
    if (contentType == ContentType::Standard || contentType == ContentType::Password)
        return (c >= U' ' && c != 0x7F) || (c == U'\n' && multiLine);
    if (contentType == ContentType::Alphanumeric)
        return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');

    // Integer and Decimal remain. A minus goes only at the very front and nothing goes before it,
    // so a digit typed at caret 0 of "-5" is refused.
    const bool hasPoint = before.find(U'.') != before.npos || after.find(U'.') != after.npos;
    return !after.starts_with(U'-') && (IsDigit(c) || (c == U'-' && before.empty()) ||
                                        (c == U'.' && contentType == ContentType::Decimal && !hasPoint));
}

void TextField::ReplaceSelection(std::string_view typed)
{
    std::u32string before = characters_.substr(0, std::min(anchor_, caret_));
    const std::u32string after = characters_.substr(std::max(anchor_, caret_));
    const std::size_t kept = before.size();
    // Each accepted character counts for the next. With a limit of 4 and "bc" selected in "abcd",
    // typing "xyz" takes x and y, refuses z and gives "axyd" with the caret at 3.
    for (const char32_t c : DecodeUtf8(typed))
        if (Accepts(c, before, after))
            before += c;
    // When all that was typed is refused, the selection survives. Empty input is a deletion and
    // goes on.
    if (!typed.empty() && before.size() == kept)
        return;
    characters_ = before + after;
    MoveCaret(static_cast<int>(before.size()), false);
    Commit(true);
}

void TextField::Commit(bool notify)
{
    // Listeners get this local copy, which stays whole if one of them calls SetText. Such a nested
    // call notifies again only if it changes the text.
    const std::string text = EncodeUtf8(characters_);
    const bool changed = std::exchange(text_, text) != text;
    Show();
    if (changed && notify)
        onValueChanged(text);
}

void TextField::MoveCaret(int caret, bool selecting)
{
    // Each change of caret_ goes through this clamp, so callers may pass a step too far.
    caret_ = std::clamp(caret, 0, static_cast<int>(characters_.size()));
    if (!selecting)
        anchor_ = caret_;
    // Restarts the blinking, so that the caret is visible right after it moves.
    blinkStart_ = Global<Clock>().unscaledTime();
}

void TextField::PointCaret(Vec2 screenPoint, bool selecting)
{
    if (editing_ && textComponent)
        if (const std::optional<Vec2> local = ScreenToLocal(textComponent->transform(), screenPoint))
            MoveCaret(textComponent->CaretAt(*local), selecting);
}

int TextField::CaretOnLine(int linesDown) const
{
    if (!textComponent)
        return caret_;
    const TextLayout& layout = textComponent->layout();
    // The line's address less that of the first gives its index. Going above the first line leads
    // to the start of the text, below the last to its end.
    const std::ptrdiff_t line = &layout.LineOf(caret_) - layout.lines().data() + linesDown;
    if (line < 0 || line >= std::ssize(layout.lines()))
        return line < 0 ? 0 : static_cast<int>(characters_.size());
    return layout.NearestCaret(layout.lines()[line], layout.CaretX(caret_));
}

void TextField::Show()
{
    if (placeholder)
        placeholder->SetEnabled(text_.empty());
    if (!textComponent)
        return;
    // One asterisk for each character, not each byte, keeps the caret numbers of the layout equal
    // to those of characters_.
    textComponent->SetText(contentType == ContentType::Password ? std::string(characters_.size(), '*') : text_);
    textComponent->SetWrap(multiLine);
    textComponent->SetClipped(true);
    // Visible in the first half of each period.
    const bool caretShown = std::fmod(Global<Clock>().unscaledTime() - blinkStart_, kBlinkPeriod) < kBlinkPeriod / 2;
    textComponent->SetCursor(editing_ ? std::optional<Text::Cursor>({anchor_, caret_, caretShown}) : std::nullopt);
}

void InputField::OnEditEnded(TextEditEndReason reason)
{
    // Restored before onEndEdit, so that its listeners receive the old text.
    if (reason == TextEditEndReason::KeyboardCancel)
        SetText(textBefore_);
    onEndEdit(std::string(text()));
}

Event<int>& NativeInputField::onKeyboardHeightChanged()
{
    return Global<EventSystem>().onKeyboardHeightChanged;
}

void NativeInputField::Declare(Fields& fields)
{
    TextField::Declare(fields);
    fields("nextField", nextField);
}

} // namespace dischost
