#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/EventReceiver.h"

namespace dischost {

/// What happens at the end of the content.
enum class ScrollMovement { Elastic, Clamped, Unrestricted };
DISCHOST_ENUM(ScrollMovement, Elastic, Clamped, Unrestricted)

/// Moves its content within a viewport by drags and the wheel. A RectClip on the viewport hides the rest.
class ScrollView final : public EventReceiver {
public:
    ScrollView();

    /// Comes with the normalised position, late in a frame in which the content moved or either changed its size.
    Event<Vec2> onValueChanged;
    /// A child of the viewport.
    Handle<Transform> content;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    /// About the seconds that it takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of its speed that is left after a second.
    float decelerationRate = 0.135f;
    /// Units to a notch of the wheel.
    float scrollSensitivity = 60;
    /// Units a second.
    Vec2 velocity{};

    /// Unless another is set, its own rectangle.
    Transform& viewport() const { return viewport_ ? *viewport_ : transform(); }
    void SetViewport(Transform* viewport) { viewport_ = viewport; }

    /// From (0, 0), which shows the bottom left of the content, to (1, 1); 0 along an axis where all of it shows.
    Vec2 normalizedPosition() const;
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    /// These stop it along the axes that they set.
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalNormalizedPosition(float position) { SetNormalized(0, position); }
    void SetVerticalNormalizedPosition(float position) { SetNormalized(1, position); }
    void StopMovement() { velocity = {}; }

    void Declare(Fields& fields) override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

private:
    struct Grab {
        int pointerId;
        Vec2 pointer; ///< in the viewport's space
        Vec2 content;
    };

    /// In the viewport's space, and never smaller than the viewport.
    Rect ContentBounds() const;
    /// The way back into range, were the content moved by `shift`.
    Vec2 Overshoot(Vec2 shift) const;
    void Shift(Vec2 shift);
    void SetNormalized(int axis, float position);
    void Coast(float seconds);

    Handle<Transform> viewport_;
    std::optional<Grab> grab_;
    Vec2 lastPosition_{};
    Rect lastView_;
    Rect lastContent_;
};

} // namespace dischost
