#pragma once

#include "engine/base/Enum.h"

/// Names for the scripts' own layout code. Nothing in the host takes them.
namespace dischost {

// clang-format off
enum class AnchorPresets {
    TopLeft, TopCenter, TopRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    BottomLeft, BottomCenter, BottomRight,
    StretchTop, StretchMiddle, StretchBottom,
    StretchLeft, StretchCenter, StretchRight,
    StretchAll,
};

enum class PivotPresets {
    TopLeft, TopCenter, TopRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    BottomLeft, BottomCenter, BottomRight,
};
// clang-format on

DISCHOST_ENUM(AnchorPresets, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft,
              BottomCenter, BottomRight, StretchTop, StretchMiddle, StretchBottom, StretchLeft, StretchCenter,
              StretchRight, StretchAll)
DISCHOST_ENUM(PivotPresets, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft,
              BottomCenter, BottomRight)

} // namespace dischost
