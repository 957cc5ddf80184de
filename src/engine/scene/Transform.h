#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"

#include <span>

namespace dischost {

/// Where a rectangle lies in its parent's. Anchors and pivot are fractions, from the bottom left.
struct RectLayout {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{}; ///< of the pivot, from the same fraction of the anchors' box
    Vec2 sizeDelta{100};     ///< its size less that of the anchors' box

    void Declare(Fields& fields);
    bool operator==(const RectLayout&) const = default;
};

/// An object's place in the hierarchy and in space. Setters throw for values that are not finite.
///
/// A transform becomes a rect transform, for good, with `MakeRect` or the first setter of the rectangle. Its x and y
/// then follow its anchors in the parent's rectangle.
class Transform final : public Component {
public:
    /// No hierarchy is deeper than this.
    static constexpr int kMaxDepth = 256;

    Transform* parent() const { return parent_; }
    Transform& root();
    /// Copy it before a loop that may add, move or destroy children.
    std::span<Transform* const> children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Throws for an index out of range.
    Transform& GetChild(int index) const;
    /// The descendant at a path of names with "/" between them, active or not; or null.
    Transform* Find(std::string_view path);
    /// True of `ancestor` itself too.
    bool IsChildOf(const Transform& ancestor) const;

    /// Makes it the last child, or with null a root. Throws if that would close a circle.
    void SetParent(Transform* parent, bool keepWorldPlace = true);
    int GetSiblingIndex() const;
    /// An index out of range means the nearer end.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vec3 localPosition() const;
    Quat localRotation() const { return localRotation_; }
    Vec3 localEulerAngles() const { return ToEuler(localRotation_); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);

    Vec3 position() const { return Vec3(localToWorld()[3]); }
    Quat rotation() const { return Placed().rotation; }
    Vec3 eulerAngles() const { return ToEuler(rotation()); }
    /// Exact unless a rotated child is scaled unevenly by its parent.
    Vec3 worldScale() const { return Placed().scale; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    /// Does nothing for a target at its own position.
    void LookAt(Vec3 target, Vec3 up = kUp);

    const Mat4& localToWorld() const { return Placed().matrix; }
    /// An axis scaled to nothing maps to 0.
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return dischost::TransformPoint(localToWorld(), local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return dischost::TransformPoint(worldToLocal(), world); }

    bool isRect() const { return isRect_; }
    /// Gives it a rectangle of 100 by 100 where it stands, unless it has one.
    Transform& MakeRect();
    /// In its own space, with the pivot at the origin. Of no size unless it is a rect transform.
    const Rect& rect() const { return Placed().rect; }
    const RectLayout& layout() const { return layout_; }
    void SetLayout(const RectLayout& layout);

    Vec2 anchorMin() const { return layout_.anchorMin; }
    Vec2 anchorMax() const { return layout_.anchorMax; }
    Vec2 pivot() const { return layout_.pivot; }
    Vec2 anchoredPosition() const { return layout_.anchoredPosition; }
    Vec2 sizeDelta() const { return layout_.sizeDelta; }
    void SetAnchorMin(Vec2 value) { Set(&RectLayout::anchorMin, value); }
    void SetAnchorMax(Vec2 value) { Set(&RectLayout::anchorMax, value); }
    void SetPivot(Vec2 value) { Set(&RectLayout::pivot, value); }
    void SetAnchoredPosition(Vec2 value) { Set(&RectLayout::anchoredPosition, value); }
    void SetSizeDelta(Vec2 value) { Set(&RectLayout::sizeDelta, value); }
    /// Sets the size itself, whatever the anchors are.
    void SetSize(Vec2 size);

    /// From the lower left anchor to the lower left corner, and likewise for the upper right.
    Vec2 offsetMin() const { return anchoredPosition() - sizeDelta() * pivot(); }
    Vec2 offsetMax() const { return offsetMin() + sizeDelta(); }
    void SetOffsetMin(Vec2 offset) { SetOffsets(offset, offsetMax()); }
    void SetOffsetMax(Vec2 offset) { SetOffsets(offsetMin(), offset); }
    void SetOffsets(Vec2 min, Vec2 max);

    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> GetWorldCorners() const;

    /// Takes the local position, rotation, scale and rectangle of `other`.
    void CopyLocalPlace(const Transform& other);

private:
    friend class SceneObject;

    struct Place {
        Mat4 matrix{1};
        Quat rotation = kNoRotation;
        Vec3 scale{1};
        Rect rect;
    };

    const Place& Placed() const
    {
        if (stale_)
            Refresh();
        return place_;
    }

    void Refresh() const;
    void Invalidate();
    template <class T>
    void Assign(T& member, const T& value);
    void Set(Vec2 RectLayout::*member, Vec2 value);
    void RequireFinite(bool finite) const;
    Rect ParentRect() const { return parent_ ? parent_->rect() : Rect{}; }
    Vec2 AnchorPoint() const;

    std::vector<Transform*>& Siblings() const;
    void CheckNewParent(const Transform* parent) const;
    int Height() const;
    void Attach(Transform* parent);
    void Detach();
    void TellSubtree(Change change);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{}; ///< of a rect transform only z counts
    Quat localRotation_ = kNoRotation;
    Vec3 localScale_{1};
    RectLayout layout_;
    bool isRect_ = false;
    mutable bool stale_ = true; ///< then so are all its descendants
    mutable Place place_;
};

} // namespace dischost
