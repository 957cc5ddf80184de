/*
 * Evaluates a gradient by two separate searches, one among the colour keys and one among the alpha
 * keys, both at the time clamped to 0 to 1. The alpha found replaces the one that came with the
 * colour.
 */
#include "engine/lines/ColorGradient.h"

#include "engine/assets/Fields.h"

namespace dischost {
namespace {

/// There are too few keys for sorting them to pay.
template <class Key, class Value>
Value Blend(const std::vector<Key>& keys, Value Key::*value, float time)
{
    const Key* before = nullptr;
    const Key* after = nullptr;
    // Of keys with equal times, before ends as the last in the list and after as the first. The
    // two never share a time, so the blend has a span to divide by: keys at 0.2 and 0.6 give 0.25
    // at time 0.3.
    for (const Key& key : keys) {
        if (key.time <= time && (!before || key.time >= before->time))
            before = &key;
        else if (key.time > time && (!after || key.time < after->time))
            after = &key;
    }
    if (before && after)
        return Lerp(before->*value, after->*value, InverseLerp(before->time, after->time, time));
    const Key* nearest = before ? before : after;
    return nearest ? nearest->*value : Key{}.*value;
}

} // namespace

void GradientColorKey::Declare(Fields& fields)
{
    fields("color", color);
    fields("time", time);
}

void GradientAlphaKey::Declare(Fields& fields)
{
    fields("alpha", alpha);
    fields("time", time);
}

ColorGradient ColorGradient::Between(Color start, Color end)
{
    return {{{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}}};
}

Color ColorGradient::Evaluate(float time) const
{
    Color color = Blend(colorKeys, &GradientColorKey::color, Clamp01(time));
    color.a = Blend(alphaKeys, &GradientAlphaKey::alpha, Clamp01(time));
    return color;
}

void ColorGradient::Declare(Fields& fields)
{
    fields("colorKeys", colorKeys);
    fields("alphaKeys", alphaKeys);
}

} // namespace dischost
