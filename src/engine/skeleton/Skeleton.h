#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <glm/mat2x2.hpp>

namespace dischost {

/// An affine map of the plane.
struct Placement2D {
    glm::mat2 axes{1};
    Vec2 origin{};

    /// Scales, then turns anticlockwise by `degrees`, then moves.
    static Placement2D Of(Vec2 position, float degrees, Vec2 scale);

    Vec2 operator*(Vec2 point) const { return axes * point + origin; }
    Placement2D operator*(const Placement2D& inner) const { return {axes * inner.axes, *this * inner.origin}; }
};

struct Bone {
    const BoneSetup* setup = nullptr;
    /// These three are in the space of its parent.
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1};
    /// In the skeleton's space, as of the last `UpdateWorldTransform`.
    Placement2D world;

    /// Of its x axis, in degrees.
    float worldRotation() const { return std::atan2(world.axes[0].y, world.axes[0].x) * kRadiansToDegrees; }
};

/// A place in the drawing order, which shows one attachment at a time.
struct SkeletonSlot {
    const SlotSetup* setup = nullptr;
    Bone* bone = nullptr;
    Color color;
    std::string attachment; ///< its key in the skin; an unknown one shows nothing
};

/// The pose and the skin of one figure. Its bones and slots stay where they are for as long as it lives.
class Skeleton final : public Object {
public:
    /// In the setup pose. `data` must be there.
    explicit Skeleton(std::shared_ptr<SkeletonData> data);
    Skeleton(const Skeleton&) = delete;

    const std::shared_ptr<SkeletonData>& data() const { return data_; }
    std::span<Bone> bones() { return bones_; }
    std::span<SkeletonSlot> slots() { return slots_; }
    std::span<const SkeletonSlot> slots() const { return slots_; }

    /// These two give null for an unknown name. What they give keeps the skeleton alive.
    std::shared_ptr<Bone> FindBone(std::string_view boneName);
    std::shared_ptr<SkeletonSlot> FindSlot(std::string_view slotName);

    /// Null wears the default skin alone.
    std::shared_ptr<Skin> skin;
    /// Throws when the data has no such skin.
    void SetSkin(std::string_view skinName);
    /// What a slot shows, or null.
    const Attachment* AttachmentOf(int slot) const;

    void SetToSetupPose();
    void UpdateWorldTransform();

private:
    std::shared_ptr<SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<SkeletonSlot> slots_;
};

} // namespace dischost
