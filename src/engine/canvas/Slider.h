#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/Selectable.h"

namespace dischost {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
DISCHOST_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

/// Shows its value by the anchors of a fill and a handle within their parents; a filled image as the fill keeps its
/// anchors and gets the fill amount instead.
class Slider final : public Selectable {
public:
    Slider() { Receive({UiEvent::Drag}); }

    Event<float> onValueChanged;
    Handle<Transform> fillRect;
    Handle<Transform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    /// Always within the range.
    float value() const { return Constrained(value_); }
    void SetValue(float value, bool notify = true);
    float normalizedValue() const { return InverseLerp(minValue, maxValue, value()); }
    void SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, fraction)); }

    void Declare(Fields& fields) override;
    void OnLateUpdate() override { ShowValue(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnMove(const PointerEvent& event) override;

private:
    int axis() const { return direction >= SliderDirection::BottomToTop; }
    bool isReversed() const;
    float Constrained(float value) const;
    /// Where a screen point lies along the track, 0 at the minimum and 1 at the maximum.
    std::optional<float> FractionAt(Vec2 screenPoint) const;
    void Anchor(Transform& part, float from, float to) const;
    void ShowValue();

    float value_ = 0;
    float grabOffset_ = 0;
};

} // namespace dischost
