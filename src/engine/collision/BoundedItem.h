#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/LayerMask.h"

namespace dischost {

/// A collider or a triangle, as the structures that find them see it.
struct BoundedItem {
    Bounds bounds; ///< finite
    std::uint32_t index = 0;
    LayerMask layers = kAllLayers;
};

} // namespace dischost
