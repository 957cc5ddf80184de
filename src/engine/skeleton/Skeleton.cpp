/*
 * Keeps one figure's pose as changeable copies of the setup values and derives each bone's place
 * in the figure from them. Changing a bone's position, rotation or scale does not touch its world
 * placement until UpdateWorldTransform runs, so that call comes after all pose changes. Bones and
 * slots point into the setups that data_ owns, which is why the skeleton holds on to it.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/base/Error.h"

namespace dischost {

Placement2D Placement2D::Of(Vec2 position, float degrees, Vec2 scale)
{
    const float cos = std::cos(degrees * kDegreesToRadians);
    const float sin = std::sin(degrees * kDegreesToRadians);
    // The columns are the turned and scaled axes. For 90 degrees and a scale of (2, 1) they are
    // (0, 2) and (-1, 0), so the point (1, 0) lands at (0, 2) from position.
    return {{Vec2(cos, sin) * scale.x, Vec2(-sin, cos) * scale.y}, position};
}

Skeleton::Skeleton(std::shared_ptr<SkeletonData> data)
    : data_(std::move(data)), bones_(data_->bones().size()), slots_(data_->slots().size())
{
    SetName(data_->name());
    // Must come before UpdateWorldTransform, which reads each bone's setup pointer, null until
    // now.
    SetToSetupPose();
    UpdateWorldTransform();
}

std::shared_ptr<Bone> Skeleton::FindBone(std::string_view boneName)
{
    const int index = data_->FindBoneIndex(boneName);
    // The pointer shares ownership of the whole skeleton but points at one element, so the
    // skeleton itself must be held by a shared_ptr.
    return index < 0 ? nullptr : std::shared_ptr<Bone>(shared_from_this(), &bones_[index]);
}

std::shared_ptr<SkeletonSlot> Skeleton::FindSlot(std::string_view slotName)
{
    const int index = data_->FindSlotIndex(slotName);
    return index < 0 ? nullptr : std::shared_ptr<SkeletonSlot>(shared_from_this(), &slots_[index]);
}

void Skeleton::SetSkin(std::string_view skinName)
{
    std::shared_ptr<Skin> found = data_->FindSkin(skinName);
    if (!found)
        Fail("the skeleton \"{}\" has no skin \"{}\"", name(), skinName);
    // Assigned only once found, so a failed call leaves the old skin on.
    skin = std::move(found);
}

const Attachment* Skeleton::AttachmentOf(int slot) const
{
    const std::string& key = slots_[slot].attachment;
    const Attachment* worn = skin ? skin->GetAttachment(slot, key) : nullptr;
    return worn ? worn : data_->defaultSkin().GetAttachment(slot, key);
}

void Skeleton::SetToSetupPose()
{
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneSetup& setup = data_->bones()[i];
        // The world placement is carried over, so it still shows the old pose until the next
        // update.
        bones_[i] = {&setup, setup.position, setup.rotation, setup.scale, bones_[i].world};
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const SlotSetup& setup = data_->slots()[i];
        slots_[i] = {&setup, &bones_[setup.bone], setup.color, setup.attachment};
    }
}

void Skeleton::UpdateWorldTransform()
{
    // One pass is enough because parents come before their children. With a parent at (10, 0)
    // turned by 90 degrees, a child at (5, 0) ends up at (10, 5).
    for (Bone& bone : bones_) {
        const auto local = Placement2D::Of(bone.position, bone.rotation, bone.scale);
        bone.world = bone.setup->parent < 0 ? local : bones_[bone.setup->parent].world * local;
    }
}

} // namespace dischost
