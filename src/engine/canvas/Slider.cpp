/*
 * Turns pointer positions and key moves into a value and shows that value through anchors or a
 * fill amount. Input passes through FractionAt and SetNormalizedValue, or straight to SetValue,
 * which constrains, shows and reports it. The late update shows the value again, so direct changes
 * to the public fields take effect without a call.
 */
#include "engine/canvas/Slider.h"

#include "engine/assets/Fields.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"

namespace dischost {
namespace {

constexpr float kKeySteps = 10;

} // namespace

void Slider::SetValue(float value, bool notify)
{
    // Read through value(), which applies the present range. If the stored 8 already reads as 5
    // because the maximum was lowered, setting 5 reports no change.
    const float before = this->value();
    value_ = Constrained(value);
    ShowValue();
    if (notify && value_ != before)
        onValueChanged(value_);
}

void Slider::Declare(Fields& fields)
{
    Selectable::Declare(fields);
    fields("fillRect", fillRect);
    fields("handleRect", handleRect);
    fields("direction", direction);
    fields("minValue", minValue);
    fields("maxValue", maxValue);
    fields("wholeNumbers", wholeNumbers);
    fields("value", value_);
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    // Taking the handle off its centre must not move it.
    const std::optional<Vec2> onHandle = handleRect ? ScreenToLocal(*handleRect, event.position) : std::nullopt;
    // Cleared before OnDrag, which subtracts it, so that a press beside the handle brings the
    // handle to the pointer.
    grabOffset_ = 0;
    // A press at 0.53 with the value at 0.5 stores 0.03, and a later drag to 0.63 then gives 0.6.
    if (onHandle && handleRect->rect().Contains(*onHandle))
        grabOffset_ = FractionAt(event.position).value_or(0) - normalizedValue();
    else
        OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event)
{
    if (const std::optional<float> fraction = FractionAt(event.position); fraction && IsInteractable())
        SetNormalizedValue(*fraction - grabOffset_);
}

void Slider::OnMove(const PointerEvent& event)
{
    // Moves across the slider's axis go on to select another widget.
    if (event.delta[axis()] == 0 || !IsReachable())
        return Selectable::OnMove(event);
    // The step carries the sign of the range, so a range that runs downwards still moves towards
    // maxValue. Reversal flips it to make the handle follow the key.
    const float step = wholeNumbers ? std::copysign(1.0f, maxValue - minValue) : (maxValue - minValue) / kKeySteps;
    SetValue(value() + event.delta[axis()] * (isReversed() ? -step : step));
}

bool Slider::isReversed() const
{
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Constrained(float value) const
{
    // fmax and fmin pass over a NaN.
    value = std::fmin(std::fmax(value, std::fmin(minValue, maxValue)), std::fmax(minValue, maxValue));
    return wholeNumbers ? std::round(value) : value;
}

std::optional<float> Slider::FractionAt(Vec2 screenPoint) const
{
    // The track is the parent of the handle or fill, since their anchors are fractions of that
    // parent.
    const Transform* part = handleRect ? handleRect.get() : fillRect.get();
    const Transform& track = part && part->parent() ? *part->parent() : transform();
    const std::optional<Vec2> local = ScreenToLocal(track, screenPoint);
    if (!local || track.rect().size()[axis()] <= 0)
        return std::nullopt;
    // On a track from -100 to 100, a point at 50 gives 0.75, or 0.25 when reversed. Points beyond
    // the ends fall outside 0 to 1, and SetValue constrains the result.
    const float fraction = (*local - track.rect().min())[axis()] / track.rect().size()[axis()];
    return isReversed() ? 1 - fraction : fraction;
}

void Slider::Anchor(Transform& part, float from, float to) const
{
    RectLayout layout = part.layout();
    // Reversal mirrors the span and swaps its ends: 0 to 0.3 becomes 0.7 to 1. The anchors of the
    // other axis stay as they are.
    layout.anchorMin[axis()] = isReversed() ? 1 - to : from;
    layout.anchorMax[axis()] = isReversed() ? 1 - from : to;
    part.SetLayout(layout);
}

void Slider::ShowValue()
{
    const float fraction = normalizedValue();
    if (handleRect)
        Anchor(*handleRect, fraction, fraction);
    if (!fillRect)
        return;
    if (auto* image = fillRect->sceneObject().GetComponent<Image>(); image && image->imageType() == ImageType::Filled)
        image->SetFillAmount(fraction);
    else
        Anchor(*fillRect, 0, fraction);
}

} // namespace dischost
