/*
 * Applies presets to the guide lines and scrolls a line's texture. The colour helper writes
 * gradients to the line renderers directly, but shader properties go through the materials taken
 * at its start. The scrolling component likewise fetches its material once at start and then moves
 * the offset every frame.
 */
#include "view/GuideLines.h"

#include "engine/assets/Fields.h"

namespace dischost {

void GuideLineColorHelper::SetLineColorGradient(int lineIndex, int colorIndex, float alpha)
{
    const Handle<LineRenderer>* line = ElementAt(*lineRenderers, lineIndex);
    const ColorGradient* preset = ElementAt(*gradients, colorIndex);
    if (!line || !preset)
        return;
    // Refers to the line's own copy, so the scaling below leaves the preset alone and repeated
    // calls do not compound.
    ColorGradient& gradient = (*line)->colorGradient = *preset;
    for (GradientAlphaKey& key : gradient.alphaKeys)
        key.alpha *= alpha;
    // Without keys it is opaque, and would stay so.
    if (gradient.alphaKeys.empty())
        gradient.alphaKeys.push_back({alpha});
}

void GuideLineColorHelper::SetLineAlpha(int lineIndex, float baseAlpha, float arrowAlpha)
{
    SetLineMaterialProperty(lineIndex, "_BaseAlpha", baseAlpha);
    SetLineMaterialProperty(lineIndex, "_ArrowAlpha", arrowAlpha);
}

void GuideLineColorHelper::SetLineOutlineColor(int lineIndex, int colorIndex)
{
    if (const Color* color = ElementAt(*colors, colorIndex))
        SetLineMaterialProperty(lineIndex, "_OutLineColor", *color);
}

void GuideLineColorHelper::Declare(Fields& fields)
{
    fields("gradients", gradients);
    fields("colors", colors);
    fields("lineRenderers", lineRenderers);
}

void LineRendererOffsetAnim::Declare(Fields& fields)
{
    fields("speedX", speedX);
    fields("speedY", speedY);
}

void LineRendererOffsetAnim::OnStart()
{
    if (auto* line = sceneObject().GetComponent<LineRenderer>())
        matLine_ = line->material();
}

void LineRendererOffsetAnim::OnUpdate()
{
    if (!matLine_)
        return;
    // Starts again from 0 on reaching a whole texture in either direction, dropping any excess: a
    // speed of 0.3 gives 0.3, 0.6, 0.9, 0.
    const auto advanced = [](float offset) { return std::abs(offset) >= 1 ? 0 : offset; };
    offset_ = {advanced(offset_.x + speedX), advanced(offset_.y + speedY)};
    matLine_->SetMainTextureOffset(offset_);
}

void ColorMask::Declare(Fields& fields)
{
    fields("renders", renders);
}

} // namespace dischost
