#pragma once

#include "engine/math/Color.h"

#include <vector>

namespace dischost {

class Fields;

/// The alpha of its colour does not count.
struct GradientColorKey {
    Color color;
    float time = 0;

    void Declare(Fields& fields);
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    void Declare(Fields& fields);
    bool operator==(const GradientAlphaKey&) const = default;
};

/// Colour and alpha over the times 0 to 1, each blended between keys of its own, which may be in any order. Without
/// keys it is white and opaque.
struct ColorGradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    static ColorGradient Between(Color start, Color end);

    Color Evaluate(float time) const;

    void Declare(Fields& fields);
    bool operator==(const ColorGradient&) const = default;
};

} // namespace dischost
