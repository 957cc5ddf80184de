#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace dischost {

class Skeleton;

template <class T>
struct SkeletonKey {
    float time = 0;
    T value{};
    Ease ease = Ease::Linear; ///< of the way here from the key before
};

/// In the order of their times. With none, the property is left alone.
template <class T>
using SkeletonKeys = std::vector<SkeletonKey<T>>;

/// Relative to the setup pose: `move` and `rotate` add to it, `scale` multiplies it.
struct BoneKeys {
    int bone = 0;
    SkeletonKeys<Vec2> move;
    SkeletonKeys<float> rotate;
    SkeletonKeys<Vec2> scale;
};

struct SlotKeys {
    int slot = 0;
    SkeletonKeys<Color> color;
    SkeletonKeys<std::string> attachment;
};

/// One animation of a skeleton. It fits only skeletons of the data that it came with.
struct SkeletonClip {
    std::string name;
    float duration = 0;
    std::vector<BoneKeys> bones;
    std::vector<SlotKeys> slots;

    /// Sets the properties that it has keys for.
    void Apply(Skeleton& skeleton, float time) const;
    /// Puts those same properties back to the setup pose.
    void Undo(Skeleton& skeleton) const;
};

} // namespace dischost
