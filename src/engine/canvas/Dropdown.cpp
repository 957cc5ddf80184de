/*
 * Builds the list from scratch on each opening and destroys it on closing: a canvas of its own
 * below the dropdown, holding a huge invisible blocker and a panel of rows that scrolls. Rows and
 * blocker report clicks through Choose(), which closes the list and sets the value. The keys go to
 * the dropdown itself, which moves the highlight. The value is kept within the options, and is 0
 * when there are none.
 */
#include "engine/canvas/Dropdown.h"

#include "engine/assets/Fields.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace dischost {
namespace {

constexpr int kListSortingOrder = 30000;
constexpr float kBlockerSize = 1e5f;
constexpr float kLabelMargin = 12;

SceneObject& AddPart(std::string name, Transform& parent, const RectLayout& layout)
{
    SceneObject& part = SceneObject::Create(std::move(name), &parent);
    part.SetLayer(parent.sceneObject().layer());
    part.transform().SetLayout(layout);
    return part;
}

/// As wide as its parent, and `drop` below the top of that.
RectLayout Band(float drop, float height, float margin = 0)
{
    // Anchored to the top edge with the pivot on top: Band(80, 40) reaches from 80 to 120 below
    // the parent's top. A margin of 12 makes it 24 narrower, 12 on each side.
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -drop}, {-2 * margin, height}};
}

} // namespace

/// One option or, without an index, everything around the list.
class Dropdown::Row final : public EventReceiver {
public:
    // The press has no handler here. It is received so that it stops at the row and does not climb
    // to the dropdown, which is an ancestor.
    Row() { Receive({UiEvent::PointerEnter, UiEvent::PointerDown, UiEvent::PointerClick}); }

    void Bind(Dropdown& owner, std::optional<int> index)
    {
        owner_ = owner;
        index_ = index;
        // Keeps drags and scrolling outside the panel from climbing to a scroll view that the
        // dropdown may itself be in.
        if (!index)
            Receive({UiEvent::Drag, UiEvent::Scroll});
    }

    void OnPointerEnter(const PointerEvent&) override
    {
        // No scrolling here, or the rows would slide away under the pointer.
        if (owner_ && index_)
            owner_->Highlight(*index_, false);
    }

    void OnPointerClick(const PointerEvent&) override
    {
        // A click on the blocker chooses the value that is already set, which closes the list and
        // notifies nobody.
        if (owner_)
            owner_->Choose(index_.value_or(owner_->value()));
    }

private:
    Handle<Dropdown> owner_;
    std::optional<int> index_;
};

void Dropdown::SetOptions(std::vector<std::string> options)
{
    // The rows hold indices into the old options, so they go first.
    Hide();
    options_ = std::move(options);
    // Brings the old value into the new range: 5 becomes 2 with three options.
    SetValue(value_, false);
}

void Dropdown::SetValue(int value, bool notify)
{
    // The caption is set before the event goes out, so a handler finds it up to date, and it is
    // set even if the value stays the same.
    const bool changed = std::exchange(value_, Clamped(value)) != Clamped(value);
    ShowCaption();
    if (changed && notify)
        onValueChanged(value_);
}

void Dropdown::Show()
{
    if (list_ || options_.empty() || !IsInteractable() || !sceneObject().GetComponentInParent<Canvas>())
        return;
    SceneObject& list = AddPart("List", transform(), {{0, 0}, {1, 1}, Vec2(0.5f), {}, {}});
    list_ = list;
    Canvas& canvas = list.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kListSortingOrder);
    list.AddComponent<GraphicRaycaster>();

    SceneObject& blocker = AddPart("Blocker", list.transform(), {.sizeDelta = Vec2(kBlockerSize)});
    // Fully transparent, but the pointer hits graphics, so the blocker and the rows each need one.
    blocker.AddComponent<Image>().SetColor({0, 0, 0, 0});
    blocker.AddComponent<Row>().Bind(*this, std::nullopt);

    Transform& content = AddPanel();
    SceneObject& marker = AddPart("Marker", content, Band(0, transform().rect().height));
    marker.AddComponent<Image>().SetColor(highlightColor);
    marker_ = marker.transform();
    for (int index = 0; index < std::ssize(options_); ++index)
        AddRow(content, index);
    // Opens with the current value marked and scrolled into view.
    Highlight(value_, true);
    // While selected, the dropdown gets the arrow keys, and losing the selection closes the list.
    Select();
}

void Dropdown::Hide()
{
    // The handle is cleared first, so a Hide() that comes in while the list is switched off finds
    // nothing to do.
    if (SceneObject* list = std::exchange(list_, nullptr).get()) {
        list->SetActive(false);
        Destroy(*list);
    }
}

void Dropdown::Declare(Fields& fields)
{
    Selectable::Declare(fields);
    fields("options", options_);
    fields("value", value_);
    fields("captionText", captionText);
    fields("visibleRows", visibleRows);
    fields("listColor", listColor);
    fields("highlightColor", highlightColor);
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnSubmit(const PointerEvent&)
{
    if (list_)
        Choose(highlighted_);
    else if (IsReachable())
        Show();
}

void Dropdown::OnDeselect(const PointerEvent& event)
{
    Selectable::OnDeselect(event);
    Hide();
}

void Dropdown::OnMove(const PointerEvent& event)
{
    // Up is towards the first option, so a positive y lowers the index. At either end the
    // highlight stays where it is.
    if (list_)
        Highlight(Clamped(highlighted_ - (event.delta.y > 0) + (event.delta.y < 0)), true);
    else
        Selectable::OnMove(event);
}

int Dropdown::Clamped(int index) const
{
    // Yields 0 for an empty list too, where that is no valid index, so callers check for emptiness
    // before they look an option up.
    return std::max(std::min(index, static_cast<int>(options_.size()) - 1), 0);
}

void Dropdown::ShowCaption()
{
    if (captionText)
        captionText->SetText(options_.empty() ? "" : options_[Clamped(value_)]);
}

/// Returns the content that the rows go into.
Transform& Dropdown::AddPanel()
{
    const Rect& own = transform().rect();
    const int count = static_cast<int>(options_.size());
    // Needs at least one option, as the clamp is undefined with a count below 1; Show() sees to
    // that. Ten options of height 40 with 6 visible rows give a panel of 240 over a content of
    // 400.
    const float height = own.height * static_cast<float>(std::clamp(visibleRows, 1, count));
    SceneObject& panel = AddPart("Panel", list_->transform(), Band(own.height, height));

    // It opens upward where it would hang out of the canvas.
    const Transform& root = panel.GetComponentInParent<Canvas>()->rootCanvas().transform();
    // The panel has to be laid out downward first, since its lower corner is what is tested. The
    // other layout ends at the top edge of the dropdown.
    if (root.InverseTransformPoint(panel.transform().GetWorldCorners()[0]).y < root.rect().y)
        panel.transform().SetLayout(Band(-height, height));

    panel.AddComponent<Image>().SetColor(listColor);
    panel.AddComponent<RectClip>();
    SceneObject& content = AddPart("Content", panel.transform(), Band(0, own.height * static_cast<float>(count)));
    ScrollView& scroll = panel.AddComponent<ScrollView>();
    scroll.content = content.transform();
    scroll.horizontal = false;
    scroll.movementType = ScrollMovement::Clamped;
    return content.transform();
}

void Dropdown::AddRow(Transform& content, int index)
{
    const float height = transform().rect().height;
    SceneObject& row = AddPart("Row", content, Band(height * static_cast<float>(index), height));
    row.AddComponent<Image>().SetColor({0, 0, 0, 0});
    row.AddComponent<Row>().Bind(*this, index);

    Text& label = AddPart("Label", row.transform(), Band(0, height, kLabelMargin)).AddComponent<Text>();
    label.SetText(options_[index]);
    label.SetAlignment(TextAnchor::MiddleLeft);
    label.SetWrap(false);
    label.SetColor(captionText ? captionText->color() : Color{0, 0, 0, 1});
    if (captionText) {
        label.SetFont(captionText->font());
        label.SetFontSize(captionText->fontSize());
    }
}

void Dropdown::Highlight(int index, bool scroll)
{
    highlighted_ = index;
    if (!marker_)
        return;
    const float height = marker_->rect().height;
    const float drop = height * static_cast<float>(index);
    marker_->SetAnchoredPosition({0, -drop});
    if (Transform* content = marker_->parent(); scroll && content && content->parent()) {
        // Moves the content no further than the row needs. With rows of 40 in a panel of 240, row
        // 7 has a drop of 280 and a least offset of 80, so an offset of 0 becomes 80; going back
        // to row 1 then lowers it to 40.
        const float least = drop + height - content->parent()->rect().height;
        content->SetAnchoredPosition({0, std::min(std::max(content->anchoredPosition().y, least), drop)});
    }
}

void Dropdown::Choose(int index)
{
    // Closed before the value is set, so a handler of the change finds no open list.
    Hide();
    SetValue(index);
}

} // namespace dischost
