#pragma once

#include "engine/assets/Fields.h"

namespace dischost {

class Transform;

/// What happens at the end of a clip.
enum class PlayMode {
    Once, ///< it stops there
    Loop,
    BackAndForth,
    Hold, ///< it goes on showing the last pose
};
DISCHOST_ENUM(PlayMode, Once, Loop, BackAndForth, Hold)

/// All are local. `Rotation` is in Euler degrees, blended angle by angle, so a key can be whole turns from the last.
enum class KeyedProperty { Position, Rotation, Scale, AnchoredPosition, SizeDelta, Active };
DISCHOST_ENUM(KeyedProperty, Position, Rotation, Scale, AnchoredPosition, SizeDelta, Active)

enum class KeyBlend { Linear, Smooth, Step };
DISCHOST_ENUM(KeyBlend, Linear, Smooth, Step)

/// In a file: the time in seconds, then one to three numbers. A single number stands for all three.
struct Keyframe {
    float time = 0;
    Vec3 value{};
};

void ReadField(const Json& json, Keyframe& key, References& references);

/// One property of one object over time.
struct KeyframeTrack {
    std::string path; ///< down from the animated object; empty for that one itself
    KeyedProperty property = KeyedProperty::Position;
    KeyBlend blend = KeyBlend::Linear;
    std::vector<Keyframe> keys;

    void Declare(Fields& fields);
    Vec3 ValueAt(float time) const;
};

class KeyframeClip final : public Asset {
public:
    /// From JSON, as docs/media.md gives it. Throws for a track without keys, or with keys out of order.
    explicit KeyframeClip(std::string_view text);

    /// The time of the last key, in seconds.
    float length() const { return length_; }
    PlayMode playMode() const { return playMode_; }

    /// Poses `root` and its descendants. A track whose object is missing is passed over.
    void Sample(Transform& root, float time) const;

private:
    std::vector<KeyframeTrack> tracks_;
    PlayMode playMode_ = PlayMode::Once;
    float length_ = 0;
};

} // namespace dischost
