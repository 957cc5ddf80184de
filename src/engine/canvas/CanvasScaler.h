#pragma once

#include "engine/base/Enum.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace dischost {

enum class ScaleMode {
    MatchWidthOrHeight,
    Expand, ///< the canvas is never smaller than the reference resolution
    Shrink, ///< the canvas is never larger
    Constant,
};
DISCHOST_ENUM(ScaleMode, MatchWidthOrHeight, Expand, Shrink, Constant)

/// Decides how many pixels a unit of the screen-space root canvas on its object takes. A change shows by the time of
/// drawing.
class CanvasScaler final : public Component {
public:
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    Vec2 referenceResolution{720, 1280};
    /// At 0 the canvas has the reference width, at 1 the reference height.
    float matchWidthOrHeight = 0;
    /// For the constant mode.
    float scaleFactor = 1;

    /// 1 where the settings make no sense.
    float ScaleFor(Vec2 pixels) const;

    void Declare(Fields& fields) override;
    void OnEnable() override;
};

} // namespace dischost
