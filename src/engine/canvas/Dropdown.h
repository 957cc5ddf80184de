#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/Selectable.h"
#include "engine/canvas/Text.h"

namespace dischost {

/// Shows one of its options, and on a click a list of them all, over everything else. The list is as wide as the
/// dropdown, its rows as high, and its letters those of the caption.
class Dropdown final : public Selectable {
public:
    Dropdown() { Receive({UiEvent::PointerClick, UiEvent::Submit, UiEvent::Cancel}); }

    Event<int> onValueChanged;
    Handle<Text> captionText;
    /// A longer list scrolls.
    int visibleRows = 6;
    Color listColor;
    Color highlightColor{0.78f, 0.87f, 1, 1};

    const std::vector<std::string>& options() const { return options_; }
    /// Closes the list, and brings the value into range without telling.
    void SetOptions(std::vector<std::string> options);
    /// The index of the chosen option, from 0.
    int value() const { return value_; }
    void SetValue(int value, bool notify = true);

    bool isExpanded() const { return !!list_; }
    void Show();
    void Hide();

    void Declare(Fields& fields) override;
    void OnCreate() override { SetValue(value_, false); }
    void OnLateUpdate() override { ShowCaption(); }
    void OnDisable() override;
    void OnPointerClick(const PointerEvent&) override { Show(); }
    void OnSubmit(const PointerEvent&) override;
    void OnCancel(const PointerEvent&) override { Hide(); }
    void OnDeselect(const PointerEvent& event) override;
    void OnMove(const PointerEvent& event) override;

private:
    class Row;

    int Clamped(int index) const;
    void ShowCaption();
    Transform& AddPanel();
    void AddRow(Transform& content, int index);
    void Highlight(int index, bool scroll);
    void Choose(int index);

    std::vector<std::string> options_;
    int value_ = 0;
    int highlighted_ = 0;
    Handle<SceneObject> list_;
    Handle<Transform> marker_;
};

} // namespace dischost
