#include "engine/tween/Ease.h"

#include "engine/math/Scalar.h"

#include <cmath>
#include <iterator>

namespace dischost {
namespace {

/// A ball dropped from 1 that lands at `t` = 0, run backwards: four parabolas, each a quarter as high as the next.
float InBounce(float t)
{
    const float x = (1 - t) * 2.75f;
    const auto hop = [x](float middle, float height) { return height - (x - middle) * (x - middle); };
    if (x < 1)
        return hop(0, 1);
    if (x < 2)
        return hop(1.5f, 1.0f / 4);
    return x < 2.5f ? hop(2.25f, 1.0f / 16) : hop(2.625f, 1.0f / 64);
}

/// The "In" form of each family, in the order of the enumeration. The other two forms follow from it.
constexpr float (*kFamilies[])(float) = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f); },
    [](float t) { return t * t * (t + 1.70158f * (t - 1)); },
    InBounce,
};

} // namespace

float Eased(Ease ease, float t)
{
    t = Clamp01(t);
    const auto index = static_cast<std::size_t>(ease) - 1;
    if (t == 0 || t == 1 || index >= 3 * std::size(kFamilies))
        return t;
    const auto in = kFamilies[index / 3];
    switch (index % 3) {
    case 0: return in(t);
    case 1: return 1 - in(1 - t);
    default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

float EaseThroughMiddle(float slope, float t)
{
    const float a = t - 0.5f;
    return 0.5f + slope * a + (2 - 2 * slope) * a * std::abs(a);
}

} // namespace dischost
