#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/Text.h"

namespace dischost {

struct Keystroke;

enum class ContentType { Standard, Integer, Decimal, Alphanumeric, Password };
DISCHOST_ENUM(ContentType, Standard, Integer, Decimal, Alphanumeric, Password)

enum class TextEditBeginReason { UserSelect, KeyboardNext, ProgrammaticSelect };
DISCHOST_ENUM(TextEditBeginReason, UserSelect, KeyboardNext, ProgrammaticSelect)

enum class TextEditEndReason { UserDeselect, KeyboardCancel, KeyboardDone, KeyboardNext, ProgrammaticDeselect };
DISCHOST_ENUM(TextEditEndReason, UserDeselect, KeyboardCancel, KeyboardDone, KeyboardNext, ProgrammaticDeselect)

/// What the two kinds of input field share. Editing begins when it is selected, and ends with Return, Escape, Tab or
/// the loss of the selection.
class TextField : public Selectable {
public:
    TextField();

    Event<const std::string&> onValueChanged;
    Handle<Text> textComponent;
    /// Enabled while the text is empty.
    Handle<Graphic> placeholder;
    /// These three restrict what is typed, not what is set. A limit of 0 is none.
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    bool multiLine = false;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text, bool notify = true);
    /// In characters.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int caret) { MoveCaret(caret, false); }

    bool isFocused() const { return editing_; }
    void Focus() { BeginEdit(TextEditBeginReason::ProgrammaticSelect); }
    void Unfocus() { EndEdit(TextEditEndReason::ProgrammaticDeselect); }

    void Declare(Fields& fields) override;
    void OnCreate() override { SetText(std::string(text_), false); }
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { PointCaret(event.position, true); }
    void OnSelect(const PointerEvent& event) override;
    void OnDeselect(const PointerEvent& event) override;
    void OnUpdateSelected(const PointerEvent&) override;
    void OnSubmit(const PointerEvent&) override;

protected:
    virtual void OnEditBegan(TextEditBeginReason reason) = 0;
    virtual void OnEditEnded(TextEditEndReason reason) = 0;
    /// Where Return and Tab lead, if anywhere in particular.
    virtual TextField* FindNextField() const { return nullptr; }

private:
    void BeginEdit(TextEditBeginReason reason);
    void EndEdit(TextEditEndReason reason);
    void PassOn(Selectable* next);
    void PressKey(const Keystroke& stroke);
    void PressShortcut(const Keystroke& stroke);
    void PressCaretKey(const Keystroke& stroke);
    bool Accepts(char32_t c, std::u32string_view before, std::u32string_view after) const;
    void ReplaceSelection(std::string_view typed);
    void Commit(bool notify);
    void MoveCaret(int caret, bool selecting);
    void PointCaret(Vec2 screenPoint, bool selecting);
    int CaretOnLine(int linesDown) const;
    void Show();

    std::string text_;
    std::u32string characters_;
    int anchor_ = 0;
    int caret_ = 0;
    double blinkStart_ = 0;
    bool editing_ = false;
};

/// Escape brings back the text that it had when the editing began.
class InputField final : public TextField {
public:
    Event<const std::string&> onEndEdit;

protected:
    void OnEditBegan(TextEditBeginReason) override { textBefore_ = text(); }
    void OnEditEnded(TextEditEndReason reason) override;

private:
    std::string textBefore_;
};

/// A field that tells why its editing began and ended, as a phone's keyboard does. Cancelling keeps the text.
class NativeInputField final : public TextField {
public:
    Event<TextEditBeginReason> onBeginEdit;
    Event<const std::string&, TextEditEndReason> onEndEdit;
    /// With one, the keyboard's done key is a next key.
    Handle<TextField> nextField;

    /// Shared by all fields. Tells the pixels that the on-screen keyboard now covers.
    static Event<int>& onKeyboardHeightChanged();

    void Declare(Fields& fields) override;

protected:
    void OnEditBegan(TextEditBeginReason reason) override { onBeginEdit(reason); }
    void OnEditEnded(TextEditEndReason reason) override { onEndEdit(std::string(text()), reason); }
    TextField* FindNextField() const override { return nextField.get(); }
};

} // namespace dischost
