/*
 * Keeps the tree of transforms and works out where each one lies. Setters change local values and
 * mark the place stale through Invalidate; the next read goes through Placed, which calls Refresh
 * and so brings the ancestors up to date first. World setters convert to local values through the
 * parent. For a rect transform x and y come from the layout and the parent's rectangle, so a
 * change to the parent's size moves it too. Roots are kept in the World's list, which Siblings
 * treats like any list of children.
 */
#include "engine/scene/Transform.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace dischost {
namespace {

/// 1/x, or 0 where that is not finite.
Vec3 Reciprocal(Vec3 v)
{
    // A scale of (2, 0, 4) gives (0.5, 0, 0.25), so a flattened axis does not spread infinities.
    const auto of = [](float x) { return std::isfinite(1 / x) ? 1 / x : 0; };
    return {of(v.x), of(v.y), of(v.z)};
}

} // namespace

void RectLayout::Declare(Fields& fields)
{
    // The names are the keys of the fields in data; the last two differ from their members.
    fields("anchorMin", anchorMin);
    fields("anchorMax", anchorMax);
    fields("pivot", pivot);
    fields("position", anchoredPosition);
    fields("size", sizeDelta);
}

Transform& Transform::root()
{
    return parent_ ? parent_->root() : *this;
}

Transform& Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount())
        Fail("\"{}\" has no child {}: it has {}", name(), index, childCount());
    return *children_[index];
}

Transform* Transform::Find(std::string_view path)
{
    if (path.empty())
        return this;
    const std::size_t slash = path.find('/');
    for (Transform* child : children_)
        if (child->name() == path.substr(0, slash))
            if (Transform* found = slash == path.npos ? child : child->Find(path.substr(slash + 1)))
                return found;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

void Transform::SetParent(Transform* parent, bool keepWorldPlace)
{
    if (parent == parent_ || sceneObject().IsDying())
        return;
    // Comes before any change, so a refused move leaves the hierarchy as it was.
    CheckNewParent(parent);

    // A copy, because place_ is overwritten once the parent changes. Reading it also clears
    // stale_, without which Invalidate below would return early.
    const Place before = Placed();
    Detach();
    Attach(parent);
    Invalidate();
    TellSubtree(Change::Ancestry);
    const auto keepPlace = [&] {
        SetPosition(Vec3(before.matrix[3]));
        SetRotation(before.rotation);
        // A world scale of 3 under a parent of scale 2 becomes 1.5. Under a parent scaled to 0 it
        // becomes 0.
        SetLocalScale(parent ? before.scale * Reciprocal(parent->worldScale()) : before.scale);
    };
    if (keepWorldPlace)
        Log::Failures(keepPlace);
    sceneObject().SettleActivity();
}

int Transform::GetSiblingIndex() const
{
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    auto& siblings = Siblings();
    const int from = GetSiblingIndex();
    // GetSiblingIndex gives the size when the transform is not in the list. Returning here also
    // means that the list is not empty when clamping.
    if (from == std::ssize(siblings))
        return;
    const int to = std::clamp<int>(index, 0, siblings.size() - 1);
    if (from == to)
        return;
    siblings.erase(siblings.begin() + from);
    // The index counts in the finished list: moving A to 2 in A B C D first leaves B C D and then
    // gives B C A D.
    siblings.insert(siblings.begin() + to, this);
    TellSubtree(Change::Order);
    if (parent_)
        parent_->sceneObject().Tell(Change::Children);
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

Vec3 Transform::localPosition() const
{
    return isRect_ ? Vec3(AnchorPoint() + layout_.anchoredPosition, localPosition_.z) : localPosition_;
}

void Transform::SetLocalPosition(Vec3 position)
{
    RequireFinite(IsFinite(position));
    // With the anchor point at (100, 50), a position of (90, 40) is stored as an anchored position
    // of (-10, -10).
    if (isRect_)
        SetAnchoredPosition(Vec2(position) - AnchorPoint());
    Assign(localPosition_, position);
}

void Transform::SetLocalRotation(Quat rotation)
{
    RequireFinite(IsFinite(Vec4(rotation.x, rotation.y, rotation.z, rotation.w)));
    // An unchanged value is not normalized again, which could alter its last digits and invalidate
    // the subtree for nothing.
    if (rotation != localRotation_)
        Assign(localRotation_, Normalized(rotation));
}

void Transform::SetLocalScale(Vec3 scale)
{
    RequireFinite(IsFinite(scale));
    Assign(localScale_, scale);
}

void Transform::SetPosition(Vec3 position)
{
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation)
{
    // The conjugate is the inverse only of a unit quaternion, which is why SetLocalRotation
    // normalizes.
    SetLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation);
}

void Transform::LookAt(Vec3 target, Vec3 up)
{
    if (Normalized(target - position()) != Vec3(0))
        SetRotation(LookRotation(target - position(), up));
}

Mat4 Transform::worldToLocal() const
{
    // Undoes position, rotation and scale one by one, as a matrix with a zero scale has no
    // inverse. At position 5 with scale 2, a parent-space 9 maps to (9 - 5) / 2 = 2. Nothing is
    // cached: each call goes up to the root.
    const Mat4 unscale = Compose({}, kNoRotation, Reciprocal(localScale_));
    const Quat unturn = glm::conjugate(localRotation_);
    const Mat4 local = unscale * Compose(unturn * -localPosition(), unturn, Vec3(1));
    return parent_ ? local * parent_->worldToLocal() : local;
}

Transform& Transform::MakeRect()
{
    if (!isRect_) {
        // Chosen so that localPosition gives the same x and y once isRect_ is set.
        layout_.anchoredPosition = Vec2(localPosition_) - AnchorPoint();
        Assign(isRect_, true);
    }
    return *this;
}

void Transform::SetLayout(const RectLayout& layout)
{
    RequireFinite(IsFinite(layout.anchorMin) && IsFinite(layout.anchorMax) && IsFinite(layout.pivot) &&
                  IsFinite(layout.anchoredPosition) && IsFinite(layout.sizeDelta));
    Assign(isRect_, true);
    Assign(layout_, layout);
}

void Transform::SetSize(Vec2 size)
{
    // The anchors' box already supplies part of the size: in a parent 200 wide with anchors at 0
    // and 1, a width of 150 needs a delta of -50.
    SetSizeDelta(size - ParentRect().size() * (anchorMax() - anchorMin()));
}

void Transform::SetOffsets(Vec2 min, Vec2 max)
{
    // The inverse of offsetMin and offsetMax. Offsets of 10 and -10 with the pivot at 0.5 give a
    // size delta of -20 and an anchored position of 0.
    SetLayout({anchorMin(), anchorMax(), pivot(), min + (max - min) * pivot(), max - min});
}

std::array<Vec3, 4> Transform::GetWorldCorners() const
{
    const Vec2 min = rect().min();
    const Vec2 max = rect().max();
    return {TransformPoint({min, 0}), TransformPoint({min.x, max.y, 0}), TransformPoint({max, 0}),
            TransformPoint({max.x, min.y, 0})};
}

void Transform::CopyLocalPlace(const Transform& other)
{
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    layout_ = other.layout_;
    isRect_ = other.isRect_;
    Invalidate();
}

void Transform::Refresh() const
{
    place_ = {Compose(localPosition(), localRotation_, localScale_), localRotation_, localScale_, {}};
    if (parent_) {
        const Place& above = parent_->Placed();
        place_ = {above.matrix * place_.matrix, above.rotation * localRotation_, above.scale * localScale_, {}};
    }
    if (isRect_) {
        const Vec2 size = ParentRect().size() * (anchorMax() - anchorMin()) + sizeDelta();
        // Puts the pivot at the origin: a width of 100 with the pivot at 0.25 starts at -25.
        place_.rect = {-size.x * pivot().x, -size.y * pivot().y, size.x, size.y};
    }
    stale_ = false;
}

void Transform::Invalidate()
{
    // The descendants of a stale transform are stale already, so the walk can stop. It also means
    // that Placement is told once, and not again until the place has been read.
    if (std::exchange(stale_, true))
        return;
    sceneObject().Tell(Change::Placement);
    for (Transform* child : children_)
        child->Invalidate();
}

template <class T>
void Transform::Assign(T& member, const T& value)
{
    if (member != value) {
        member = value;
        Invalidate();
    }
}

void Transform::Set(Vec2 RectLayout::*member, Vec2 value)
{
    // MakeRect comes first, so that a plain transform keeps its x and y as the starting layout.
    RectLayout changed = MakeRect().layout_;
    changed.*member = value;
    SetLayout(changed);
}

void Transform::RequireFinite(bool finite) const
{
    if (!finite)
        Fail("the transform of \"{}\" takes finite numbers only", name());
}

Vec2 Transform::AnchorPoint() const
{
    const Rect around = ParentRect();
    // In a parent reaching from -100 to 100, anchors at 0 and 1 with the pivot at 0.25 give -100 +
    // 200 * 0.25 = -50.
    return around.min() + around.size() * glm::mix(anchorMin(), anchorMax(), pivot());
}

std::vector<Transform*>& Transform::Siblings() const
{
    return parent_ ? parent_->children_ : Global<World>().roots_;
}

void Transform::CheckNewParent(const Transform* parent) const
{
    if (parent && parent->sceneObject().IsDying())
        Fail("\"{}\" cannot go under \"{}\", which is destroyed", name(), parent->name());
    // Counts the levels of the moved subtree plus all ancestors it would get: 3 levels under a
    // child of a root make 5.
    int depth = Height();
    for (const Transform* above = parent; above; above = above->parent_, ++depth)
        if (above == this)
            Fail("\"{}\" cannot go under itself", name());
    if (depth > kMaxDepth)
        Fail("\"{}\" would lie more than {} levels deep", name(), kMaxDepth);
}

int Transform::Height() const
{
    int below = 0;
    for (const Transform* child : children_)
        below = std::max(below, child->Height());
    return below + 1;
}

void Transform::Attach(Transform* parent)
{
    // Set first, because Siblings picks the list by parent_. Checks and invalidation are left to
    // the callers.
    parent_ = parent;
    Siblings().push_back(this);
    if (parent_)
        parent_->sceneObject().Tell(Change::Children);
}

void Transform::Detach()
{
    // From the back, where new objects are and where clearing starts.
    auto& siblings = Siblings();
    if (const auto found = std::find(siblings.rbegin(), siblings.rend(), this); found != siblings.rend())
        siblings.erase(std::next(found).base());
    if (parent_)
        std::exchange(parent_, nullptr)->sceneObject().Tell(Change::Children);
}

void Transform::TellSubtree(Change change)
{
    sceneObject().Tell(change);
    for (Transform* child : children_)
        child->TellSubtree(change);
}

} // namespace dischost
