#include "engine/animation/KeyframeClip.h"

#include "engine/assets/AssetBudget.h"
#include "engine/base/Error.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace dischost {
namespace {

void Apply(Transform& target, KeyedProperty property, Vec3 value)
{
    switch (property) {
    case KeyedProperty::Position: return target.SetLocalPosition(value);
    case KeyedProperty::Rotation: return target.SetLocalEulerAngles(value);
    case KeyedProperty::Scale: return target.SetLocalScale(value);
    case KeyedProperty::AnchoredPosition: return target.SetAnchoredPosition(value);
    case KeyedProperty::SizeDelta: return target.SetSizeDelta(value);
    case KeyedProperty::Active: return target.sceneObject().SetActive(value.x != 0);
    }
}

} // namespace

void ReadField(const Json& json, Keyframe& key, References& references)
{
    std::vector<float> numbers;
    ReadField(json, numbers, references);
    if (numbers.size() < 2 || numbers.size() > 4)
        Fail("a key is a time and one to three numbers");
    numbers.resize(4, numbers.size() == 2 ? numbers[1] : 0);
    key = {numbers[0], {numbers[1], numbers[2], numbers[3]}};
}

void KeyframeTrack::Declare(Fields& fields)
{
    fields("path", path);
    fields("property", property);
    fields("blend", blend);
    fields("keys", keys);
}

Vec3 KeyframeTrack::ValueAt(float time) const
{
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (next == keys.begin())
        return next->value;
    const Keyframe& last = next[-1];
    if (next == keys.end() || blend == KeyBlend::Step || property == KeyedProperty::Active)
        return last.value;
    const float t = InverseLerp(last.time, next->time, time);
    return Lerp(last.value, next->value, blend == KeyBlend::Smooth ? t * t * (3 - 2 * t) : t);
}

KeyframeClip::KeyframeClip(std::string_view text)
{
    Fields fields;
    fields("playMode", playMode_);
    fields("tracks", tracks_);
    ReadFields(text, fields);

    AssetBudget::Tally tally;
    for (const KeyframeTrack& track : tracks_) {
        tally.Add(track.keys.size(), AssetBudget::kKeyBytes, "keys");
        if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &Keyframe::time))
            Fail("the {} track of \"{}\" needs keys in the order of their times", NameOf(track.property), track.path);
        length_ = std::max(length_, track.keys.back().time);
    }
}

void KeyframeClip::Sample(Transform& root, float time) const
{
    for (const KeyframeTrack& track : tracks_) {
        // Switching an object on or off runs callbacks, and those can destroy anything.
        if (root.IsDestroyed())
            return;
        if (Transform* target = track.path.empty() ? &root : root.Find(track.path))
            Apply(*target, track.property, track.ValueAt(time));
    }
}

} // namespace dischost
