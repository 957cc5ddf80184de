/*
 * Places items in rows and switches them on and off as the view scrolls. `UpdatePosition` is the
 * full pass: it collects the items, lays out the nested grids and then culls. After that the
 * scroll view's event drives the culling alone, which reads the places the layout has set and
 * moves nothing. Switching an item can run other code that rebuilds the lists, so the loops that
 * switch items are written to bear that.
 */
#include "ui/ScrollGrid.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "ui/AdaptiveSize.h"

namespace dischost {
namespace {

/// Items this near to the viewport stay active, in the content's units.
constexpr float kMargin = 40;
/// Of the normalised position.
constexpr float kDeadBand = 0.005f;
constexpr std::string_view kNoAdaptiveSize = "请在Content上挂载AdaptiveSize组件";

bool IsWithin(Vec2 difference, float limit)
{
    return std::abs(difference.x) < limit && std::abs(difference.y) < limit;
}

} // namespace

void ScrollGrid::SetScrollRect(ScrollView* view)
{
    // The listener has to leave the old view before the handle changes, as `OnDisable` finds the
    // view through it. An inactive grid starts listening when it is next enabled.
    OnDisable();
    scrollRect_ = view;
    if (isActiveAndEnabled())
        OnEnable();
}

void ScrollGrid::UpdatePosition(bool isInit)
{
    adaptiveSize().SetCanUpdateSizeToChild(true);
    UpdateSize();
    const auto grids = sceneObject().GetComponentsInChildren<ScrollGrid>(true);
    grids_.assign(grids.begin(), grids.end());
    // Backwards, so that an inner grid has its final size before the outer one reads that size to
    // place its items.
    for (auto grid = grids.rbegin(); grid != grids.rend(); ++grid) {
        AdaptiveSize& size = (*grid)->adaptiveSize();
        size.UpdateSelfChildSize();
        (*grid)->ChangeScrollItemPostion(isInit);
        size.UpdateSelfSize();
    }
    Cull({1, 1});
}

void ScrollGrid::UpdateSize()
{
    items_.clear();
    // Switched off only after the walk: switching an object may bring on another rebuild, which
    // would clear `items_` in the middle of this one.
    std::vector<Transform*> leftOut;
    for (const AdaptiveSize* group : Content().sceneObject().GetComponentsInChildren<AdaptiveSize>(true)) {
        for (Transform* child : group->transform().children()) {
            if (IsLeftOutOfLayout(*child))
                leftOut.push_back(child);
            else
                items_.emplace_back(child);
        }
    }
    for (Transform* child : leftOut)
        child->sceneObject().SetActive(false);
}

void ScrollGrid::ChangeScrollItemPostion(bool isInit)
{
    // A grid in an item that has never been active has not been created yet.
    NegateSpacingOnce();
    Transform& content = Content();
    content.SetLayout(PinnedLayout(content, LeftTopAnchors));
    if (isInit) {
        // Clears only the depth; x and y follow from the anchored position set next.
        content.SetLocalPosition({Vec2(content.localPosition()), 0});
        content.SetAnchoredPosition({});
    }

    // Spacing.y is negative by now, so rows run downwards. With a spacing of (10, -10), two items
    // to a row and items of 100 by 50, the first row is at (10, -10) and (120, -10). Its lowest
    // edge is -60, which puts the next row at y = -70. The tallest item of a row thus decides
    // where the next begins.
    Vec2 next = Spacing;
    float lowest = 0;
    int count = 0;
    for (Transform* item : content.children()) {
        if (IsLeftOutOfLayout(*item))
            continue;
        RectLayout layout = PinnedLayout(*item, LeftTopAnchors);
        layout.anchoredPosition = next;
        item->SetLayout(layout);
        next.x += layout.sizeDelta.x + Spacing.x;
        lowest = std::min(lowest, next.y - layout.sizeDelta.y);
        // The test for 0 also guards the remainder. Items left out of the layout have been skipped
        // above and do not count towards a row.
        if (HorizontalNumber != 0 && ++count % HorizontalNumber == 0)
            next = {Spacing.x, lowest + Spacing.y};
    }
}

void ScrollGrid::UpdateContentPosition()
{
    Content().SetAnchoredPosition({Content().anchoredPosition().x, 0});
}

void ScrollGrid::Declare(Fields& fields)
{
    fields("LeftTopAnchors", LeftTopAnchors);
    fields("ScrollRect", scrollRect_);
    fields("Content", content_);
    fields("Spacing", Spacing);
    fields("HorizontalNumber", HorizontalNumber);
    // So that the copy of a grid does not negate it a second time.
    fields("spacingNegated", spacingNegated_);
}

void ScrollGrid::OnCreate()
{
    // Here a missing component is only logged; `UpdatePosition` is what throws.
    if (!Content().sceneObject().GetComponent<AdaptiveSize>())
        Log::Write(Log::Level::Error, kNoAdaptiveSize);
    NegateSpacingOnce();
}

void ScrollGrid::OnEnable()
{
    // The listener captures this grid and is registered under it, so `OnDisable` can take out
    // exactly this one.
    if (scrollRect_)
        scrollRect_->onValueChanged.Add([this](Vec2 position) { OnScrolled(position); }, this);
}

void ScrollGrid::OnDisable()
{
    if (scrollRect_)
        scrollRect_->onValueChanged.Remove(this);
}

void ScrollGrid::NegateSpacingOnce()
{
    if (!std::exchange(spacingNegated_, true))
        Spacing.y = -Spacing.y;
}

AdaptiveSize& ScrollGrid::adaptiveSize() const
{
    auto* size = Content().sceneObject().GetComponent<AdaptiveSize>();
    if (!size)
        Fail("{}: {}", name(), kNoAdaptiveSize);
    return *size;
}

// Either measure is enough to cull again. Where the content can scroll by 20000 units, the dead
// band of 0.005 is 100 units, while the margin already answers at 40.
void ScrollGrid::OnScrolled(Vec2 position)
{
    // In a long list the dead band alone is wider than the margin, and would let gaps scroll into view.
    if (!IsWithin(position - movePos_, kDeadBand) || !IsWithin(Content().anchoredPosition() - culledAt_, kMargin))
        Cull(position);
}

void ScrollGrid::Cull(Vec2 position)
{
    if (!scrollRect_)
        return;
    movePos_ = position;
    culledAt_ = Content().anchoredPosition();

    const Transform& viewport = scrollRect_->viewport();
    const Vec2 size = viewport.rect().size() * Vec2(Content().worldScale());
    // The lower left corner: a viewport of 800 by 600 at the origin with its pivot in the centre
    // gives (-400, -300).
    const Vec2 corner = Vec2(viewport.position()) - size * viewport.pivot();
    for (const Handle<ScrollGrid>& grid : std::vector(grids_))
        if (grid)
            grid->ShowItemsNear({corner.x, corner.y, size.x, size.y});
}

void ScrollGrid::ShowItemsNear(const Rect& view)
{
    const Vec2 scale = Content().worldScale();
    const Vec2 min = view.min() - kMargin * scale;
    const Vec2 max = view.max() + kMargin * scale;
    // By index, since an item that is switched may have the list rebuilt.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (const Transform* item = items_[i].get()) {
            const Vec2 topLeft = item->position();
            const Vec2 size = item->rect().size() * scale;
            // Counts on a pivot at the top left, so an item reaches down from its position. If the
            // upper limit is 340, an item 50 high with its top at 395 ends at 345 and is switched
            // off; with its top at 380 it ends at 330 and stays.
            const bool outside =
                topLeft.x > max.x || topLeft.x + size.x < min.x || topLeft.y < min.y || topLeft.y - size.y > max.y;
            item->sceneObject().SetActive(!outside);
        }
    }
}

} // namespace dischost
