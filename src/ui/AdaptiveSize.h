#pragma once

#include "engine/scene/SceneObject.h"

namespace dischost {

/// Resizes its rectangle, on request, to reach from its pivot around its direct children, active or not.
class AdaptiveSize final : public Component {
public:
    /// The anchors and pivot that it gives its children.
    Vec2 LeftTopAnchors{0, 1};
    /// Whether `UpdateSelfChildSize` of an ancestor resizes it. Resizing turns it off.
    bool IsCanUpdate = false;

    /// Resizes every active one in the scene, inner ones first.
    static void UpdateSize();

    void Awake() { transform().MakeRect(); }
    /// For itself and all below it.
    void SetCanUpdateSizeToChild(bool canUpdate);
    /// Resizes those below it that allow it, inner ones first.
    void UpdateSelfChildSize();
    void UpdateSelfSize();

    void Declare(Fields& fields) override;
    void OnCreate() override { Awake(); }
};

/// A child named "disable", such as the pattern that a list's items are copied from, takes no part in a layout.
bool IsLeftOutOfLayout(const Transform& child);

/// The layout of `rect` with both anchors and the pivot at `corner`.
RectLayout PinnedLayout(Transform& rect, Vec2 corner);

} // namespace dischost
