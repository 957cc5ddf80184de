#pragma once

#include <cstdint>

namespace dischost {

/// A set of layers: bit n stands for layer n.
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};

/// Empty for a number that is no layer.
constexpr LayerMask MaskOf(int layer)
{
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0;
}

} // namespace dischost
