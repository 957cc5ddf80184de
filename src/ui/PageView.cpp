/*
 * Turns pages by easing a scroll rect to positions between 0 and 1 that UpdatePosition works out.
 * Until that has found some pages, pageTo does nothing. Enabling, the end of a drag and the
 * automatic timer all turn through pageTo, which resets the timers; OnUpdate then eases until the
 * page is reached.
 */
#include "ui/PageView.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "ui/Notify.h"

namespace dischost {
namespace {

constexpr float kSecondsAtRest = 1;

} // namespace

void PageView::UpdatePosition()
{
    if (!rect || !rect->content || !content)
        Fail("the PageView on \"{}\" needs a rect with content, and its own content", name());
    const float pageWidth = transform().rect().width;
    // The scroll position runs from 0 to 1 over the content's width less one page. Pages 300 wide
    // in a content of 900 lie at 0, 0.5 and 1; content no wider than a page puts them all at 0.
    const float range = content->rect().width - pageWidth;
    posList_.clear();
    for (int page = 0; page < rect->content->childCount(); ++page)
        posList_.push_back(range > 0 ? pageWidth * static_cast<float>(page) / range : 0);
    pageTo(0);
}

void PageView::pageTo(int index)
{
    if (posList_.empty())
        return;
    // Goes round at both ends: of three pages, -1 leads to 2 and 3 leads to 0.
    index = index < 0 ? lastIndex() : index > lastIndex() ? 0 : index;
    // Numbers this turn, so that one made inside the callback can be told from it afterwards.
    const unsigned turn = ++turns_;
    if (index != currentPageIndex_) {
        lastPageIndex_ = std::exchange(currentPageIndex_, index);
        Notify(OnPageChanged, index);
        // The callback turned the page again, and that turn stands.
        if (turn != turns_)
            return;
    }
    GetIndex(index);
    easingTime_ = restingTime_ = 0;
    stopMove_ = false;
}

void PageView::GetIndex(int index)
{
    // A copy, so that a change to the list while an indicator is switched cannot upset the loop.
    const Indicators indicators = *toggleList;
    for (int i = 0; i < std::ssize(indicators); ++i)
        if (indicators[i])
            indicators[i]->SetActive(i == index);
}

void PageView::Declare(Fields& fields)
{
    fields("rect", rect);
    fields("content", content);
    fields("toggleList", toggleList);
    fields("smooting", smooting);
    fields("sensitivity", sensitivity);
    fields("isAutomaticSliding", isAutomaticSliding);
}

void PageView::OnEnable()
{
    if (rect)
        rect->SetHorizontalNormalizedPosition(0);
    pageTo(0);
    // Overwrites the page that pageTo has just noted as the last one. With both at 0, Ease holds
    // the start instead of sliding there.
    lastPageIndex_ = 0;
}

void PageView::OnUpdate()
{
    if (isDrag_)
        return;
    const float seconds = Global<Clock>().deltaTime();
    // The rest is counted only once the easing has ended, and not during a drag.
    if (isAutomaticSliding && stopMove_ && (restingTime_ += seconds) > kSecondsAtRest)
        pageTo(currentPageIndex_ + 1);
    if (!stopMove_ && rect && currentPageIndex_ <= lastIndex())
        Ease(seconds);
}

void PageView::OnBeginDrag(const PointerEvent&)
{
    isDrag_ = true;
    startDragHorizontal_ = rect ? rect->horizontalNormalizedPosition() : 0;
}

void PageView::OnEndDrag(const PointerEvent&)
{
    isDrag_ = false;
    // Only the direction counts: however far the drag went, it turns one page.
    if (rect)
        pageTo(currentPageIndex_ + (rect->horizontalNormalizedPosition() > startDragHorizontal_ ? 1 : -1));
}

void PageView::Ease(float seconds)
{
    // Going round, it jumps to the other end instead of sweeping back across all the pages.
    float position = rect->horizontalNormalizedPosition();
    if (currentPageIndex_ == 0 && (lastPageIndex_ == 0 || lastPageIndex_ == lastIndex()))
        position = 0;
    if (currentPageIndex_ == lastIndex() && lastPageIndex_ == 0)
        position = 1;

    easingTime_ += seconds;
    const float t = Clamp01(easingTime_ * smooting);
    // Blends from the present position, not from where the turn began, so the movement is not
    // even. It still lands exactly when t reaches 1, after 0.25 s if `smooting` is 4.
    rect->SetHorizontalNormalizedPosition(Lerp(position, posList_[currentPageIndex_], t));
    stopMove_ = t >= 1;
}

} // namespace dischost
