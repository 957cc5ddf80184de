#pragma once

#include "engine/canvas/ScrollView.h"

namespace dischost {

class AdaptiveSize;

/// Lays out the children of a scroll view's content in rows from the top left, and keeps only those near the viewport
/// active. Its content needs an AdaptiveSize. Grids may be nested.
class ScrollGrid final : public Component {
public:
    /// The anchors and pivot that it gives the content and the items.
    Vec2 LeftTopAnchors{0, 1};
    /// The gaps and the margins. Its y is negated once, at creation: a file gives it as a distance, a script as a
    /// step along y.
    Vec2 Spacing{};
    /// Items to a row; 0 for one endless row.
    int HorizontalNumber = 1;

    ScrollView* ScrollRect() const { return scrollRect_.get(); }
    void SetScrollRect(ScrollView* view);
    /// Unless another is set, its own rectangle.
    Transform& Content() const { return content_ ? *content_ : transform(); }
    void SetContent(Transform* content) { content_ = content; }

    /// Lays out and resizes this grid and all below it, inner ones first, and culls. `isInit` also scrolls each back to
    /// its start. Throws when a content has no AdaptiveSize.
    void UpdatePosition(bool isInit);
    /// Collects the items to cull: the children of every AdaptiveSize in the content.
    void UpdateSize();
    /// Places the content's own children.
    void ChangeScrollItemPostion(bool isInit);
    /// Scrolls to the top.
    void UpdateContentPosition();

    void Declare(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void NegateSpacingOnce();
    AdaptiveSize& adaptiveSize() const;
    void OnScrolled(Vec2 position);
    void Cull(Vec2 position);
    /// `view` is in the world.
    void ShowItemsNear(const Rect& view);

    Handle<ScrollView> scrollRect_;
    Handle<Transform> content_;
    std::vector<Handle<ScrollGrid>> grids_;
    std::vector<Handle<Transform>> items_;
    /// At the last culling: the normalised position, and the content's place.
    Vec2 movePos_{};
    Vec2 culledAt_{};
    bool spacingNegated_ = false;
};

} // namespace dischost
