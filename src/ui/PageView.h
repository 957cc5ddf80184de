#pragma once

#include "engine/canvas/ScrollView.h"

namespace dischost {

/// Makes a carousel of a horizontal scroll view: a drag turns one page, and the pages go round. Each is as wide as this
/// object, and they count from 0.
class PageView final : public EventReceiver {
public:
    using Indicators = std::vector<Handle<SceneObject>>;

    PageView() { Receive({UiEvent::BeginDrag, UiEvent::EndDrag}); }

    Handle<ScrollView> rect;
    /// Spans all the pages.
    Handle<Transform> content;
    /// One for each page; only that of the current page is active.
    std::shared_ptr<Indicators> toggleList = std::make_shared<Indicators>();
    std::function<void(int)> OnPageChanged;
    /// A turn takes 1 / smooting seconds.
    float smooting = 4;
    /// Only kept for the scripts.
    float sensitivity = 0;
    /// Turns the page after each second at rest.
    bool isAutomaticSliding = false;

    /// Counts the pages and goes to the first. Throws unless `rect`, its content and `content` are set.
    void UpdatePosition();
    /// An index below the first means the last, and one beyond the last the first. Does nothing without pages.
    /// `OnPageChanged` hears of a new page before the indicators show it, and may turn the page again.
    void pageTo(int index);
    /// Shows only the indicator of that page.
    void GetIndex(int index);

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override { isDrag_ = false; }
    void OnBeginDrag(const PointerEvent&) override;
    void OnEndDrag(const PointerEvent&) override;

private:
    int lastIndex() const { return static_cast<int>(posList_.size()) - 1; }
    void Ease(float seconds);

    /// The normalised position of each page.
    std::vector<float> posList_;
    int currentPageIndex_ = 0;
    int lastPageIndex_ = 0;
    float easingTime_ = 0;
    float restingTime_ = 0;
    float startDragHorizontal_ = 0;
    /// Counts the calls of `pageTo`, to see whether the callback made one.
    unsigned turns_ = 0;
    bool isDrag_ = false;
    bool stopMove_ = true;
};

} // namespace dischost
