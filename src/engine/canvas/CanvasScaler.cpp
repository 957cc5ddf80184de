/*
 * Works out the pixels per canvas unit from the screen size, and has the canvas on the same object
 * fitted again once the scaler is enabled.
 */
#include "engine/canvas/CanvasScaler.h"

#include "engine/assets/Fields.h"
#include "engine/canvas/Canvas.h"

namespace dischost {

float CanvasScaler::ScaleFor(Vec2 pixels) const
{
    const Vec2 ratio = pixels / referenceResolution;
    const float match = Clamp01(matchWidthOrHeight);
    float scale = scaleFactor;
    // The match blends in powers: 1080 by 2400 pixels over 720 by 1280 give ratios of 1.5 and
    // 1.875, so 0 yields 1.5, 1 yields 1.875 and 0.5 about 1.68.
    if (scaleMode == ScaleMode::MatchWidthOrHeight)
        scale = std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
    else if (scaleMode == ScaleMode::Expand)
        scale = std::min(ratio.x, ratio.y);
    else if (scaleMode == ScaleMode::Shrink)
        scale = std::max(ratio.x, ratio.y);
    // An infinite or NaN scale, as from a reference width of 0 at match 0, fails this test and
    // becomes 1.
    return scale > 1e-3f && scale < 1e3f ? scale : 1;
}

void CanvasScaler::Declare(Fields& fields)
{
    fields("scaleMode", scaleMode);
    fields("referenceResolution", referenceResolution);
    fields("matchWidthOrHeight", matchWidthOrHeight);
    fields("scaleFactor", scaleFactor);
}

void CanvasScaler::OnEnable()
{
    if (Canvas* canvas = sceneObject().GetComponent<Canvas>())
        canvas->FitToScreen();
}

} // namespace dischost
