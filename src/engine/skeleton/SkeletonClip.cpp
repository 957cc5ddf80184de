/*
 * Samples keys at a given time and writes the results into a skeleton's pose. Bone values are
 * worked out from the setup pose each time, not from the current one, so applying a clip twice
 * does not add up. World placements are left as they were, so UpdateWorldTransform has to follow.
 */
#include "engine/skeleton/SkeletonClip.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>

namespace dischost {
namespace {

template <class T>
auto KeyAfter(const SkeletonKeys<T>& keys, float time)
{
    // The first key strictly later than time, so a key exactly at time has been reached, and of
    // several at one time the last one counts. The keys must be sorted.
    return std::ranges::upper_bound(keys, time, {}, &SkeletonKey<T>::time);
}

template <class T>
T ValueAt(const SkeletonKeys<T>& keys, float time)
{
    const auto next = KeyAfter(keys, time);
    // Before the first key its value holds, and after the last key the last one's. The list must
    // not be empty, or this would read past its end; Apply checks that.
    if (next == keys.begin())
        return next->value;
    // Here last.time <= time < next->time, so the span is never zero. Linear keys of 10 at time 1
    // and 20 at time 3 give 15 at time 2.
    const SkeletonKey<T>& last = next[-1];
    if (next == keys.end())
        return last.value;
    // Not Lerp, which would cut off the eases that overshoot.
    return last.value + (next->value - last.value) * Eased(next->ease, InverseLerp(last.time, next->time, time));
}

} // namespace

void SkeletonClip::Apply(Skeleton& skeleton, float time) const
{
    for (const BoneKeys& keys : bones) {
        Bone& bone = skeleton.bones()[keys.bone];
        if (!keys.move.empty())
            bone.position = bone.setup->position + ValueAt(keys.move, time);
        if (!keys.rotate.empty())
            bone.rotation = bone.setup->rotation + ValueAt(keys.rotate, time);
        if (!keys.scale.empty())
            bone.scale = bone.setup->scale * ValueAt(keys.scale, time);
    }
    for (const SlotKeys& keys : slots) {
        SkeletonSlot& slot = skeleton.slots()[keys.slot];
        // Colors replace the setup color instead of building on it as the bone values do.
        if (!keys.color.empty())
            slot.color = ValueAt(keys.color, time);
        if (!keys.attachment.empty()) {
            // Keys cannot be blended, so each holds until the next one. Before the first the
            // setup's attachment shows, unlike ValueAt, which would already give the first key's
            // value.
            const auto next = KeyAfter(keys.attachment, time);
            slot.attachment = next == keys.attachment.begin() ? slot.setup->attachment : next[-1].value;
        }
    }
}

void SkeletonClip::Undo(Skeleton& skeleton) const
{
    for (const BoneKeys& keys : bones) {
        Bone& bone = skeleton.bones()[keys.bone];
        // These tests must match those in Apply: a property set there but not here would keep the
        // clip's last value.
        if (!keys.move.empty())
            bone.position = bone.setup->position;
        if (!keys.rotate.empty())
            bone.rotation = bone.setup->rotation;
        if (!keys.scale.empty())
            bone.scale = bone.setup->scale;
    }
    for (const SlotKeys& keys : slots) {
        SkeletonSlot& slot = skeleton.slots()[keys.slot];
        if (!keys.color.empty())
            slot.color = slot.setup->color;
        if (!keys.attachment.empty())
            slot.attachment = slot.setup->attachment;
    }
}

} // namespace dischost
