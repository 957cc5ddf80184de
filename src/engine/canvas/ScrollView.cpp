/*
 * Scrolls by adding shifts to the content's anchored position. A drag places the content relative
 * to where it was grabbed, the wheel moves it by notches, and without a grab the late update lets
 * it coast or spring back. Overshoot compares a planned shift with ContentBounds and returns the
 * correction at the ends. During a grab the late update only tracks the speed, which Coast takes
 * over after release.
 */
#include "engine/canvas/ScrollView.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "engine/canvas/Canvas.h"

namespace dischost {
namespace {

/// Less than this many units is rounding.
constexpr float kTolerance = 0.01f;
/// In units a second.
constexpr float kRestingSpeed = 1;
constexpr float kRubberStiffness = 0.55f;
/// How fast the speed of a throw follows that of the pointer, per second.
constexpr float kThrowResponse = 20;

/// How far a pull of `distance` past the end gets: ever less, and never as far as `limit`.
float Stretched(float distance, float limit)
{
    // With a limit of 100, a distance of 100 gives a pull of 55 and a result of 100 * 55 / 155,
    // about 35.
    const float pull = std::abs(distance) * kRubberStiffness;
    return pull > 0 && limit > 0 ? std::copysign(limit * pull / (pull + limit), distance) : 0;
}

} // namespace

ScrollView::ScrollView()
{
    Receive({UiEvent::InitializePotentialDrag, UiEvent::BeginDrag, UiEvent::Drag, UiEvent::EndDrag, UiEvent::Scroll});
}

Vec2 ScrollView::normalizedPosition() const
{
    Vec2 position{};
    if (!content)
        return position;
    const Rect view = viewport().rect();
    const Rect bounds = ContentBounds();
    for (const int axis : {0, 1})
        if (const float hidden = (bounds.size() - view.size())[axis]; hidden > kTolerance)
            position[axis] = (view.min() - bounds.min())[axis] / hidden;
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position)
{
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollView::Declare(Fields& fields)
{
    fields("content", content);
    fields("viewport", viewport_);
    fields("horizontal", horizontal);
    fields("vertical", vertical);
    fields("movementType", movementType);
    fields("elasticity", elasticity);
    fields("inertia", inertia);
    fields("decelerationRate", decelerationRate);
    fields("scrollSensitivity", scrollSensitivity);
}

void ScrollView::OnLateUpdate()
{
    if (!content)
        return;
    const float seconds = Global<Clock>().unscaledDeltaTime();
    // Velocity can be set from outside, and a NaN would survive the arithmetic below and reach the
    // content's position.
    if (!IsFinite(velocity))
        StopMovement();
    if (!grab_)
        Coast(seconds);
    else if (inertia && seconds > 0)
        velocity = Lerp(velocity, (content->anchoredPosition() - lastPosition_) / seconds, seconds * kThrowResponse);

    const Vec2 position = content->anchoredPosition();
    if (position != lastPosition_ || viewport().rect() != lastView_ || content->rect() != lastContent_) {
        // Stored before the event goes out, so that a listener that moves the content is noticed
        // in the next frame.
        lastPosition_ = position;
        lastView_ = viewport().rect();
        lastContent_ = content->rect();
        onValueChanged(normalizedPosition());
    }
}

void ScrollView::OnDisable()
{
    grab_.reset();
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event)
{
    if (const std::optional<Vec2> local = ScreenToLocal(viewport(), event.position); local && content)
        grab_ = {event.pointerId, *local, content->anchoredPosition()};
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    const std::optional<Vec2> local = ScreenToLocal(viewport(), event.position);
    if (!grab_ || grab_->pointerId != event.pointerId || !local || !content)
        return;
    // Measured from the start of the drag, so that resistance does not pile up between events.
    // Grabbed at 10 with the content at 0, a pointer at 40 and content now at 20 give a shift of
    // 10.
    const Vec2 wanted = grab_->content + *local - grab_->pointer - content->anchoredPosition();
    Vec2 back = Overshoot(wanted);
    // At 30 past the end of a view 100 long, back goes from -30 to about -16, which leaves the
    // content 14 past the end.
    if (movementType == ScrollMovement::Elastic)
        for (const int axis : {0, 1})
            back[axis] -= Stretched(back[axis], viewport().rect().size()[axis]);
    Shift(wanted + back);
}

void ScrollView::OnEndDrag(const PointerEvent& event)
{
    if (grab_ && grab_->pointerId == event.pointerId)
        grab_.reset();
}

void ScrollView::OnScroll(const PointerEvent& event)
{
    if (!content)
        return;
    Vec2 shift = -event.scrollDelta * scrollSensitivity;
    // The wheel's vertical turn scrolls sideways where only that is possible.
    if (!vertical)
        shift.x -= shift.y;
    StopMovement();
    Shift(shift + Overshoot(shift));
}

Rect ScrollView::ContentBounds() const
{
    const Mat4 toView = viewport().worldToLocal() * content->localToWorld();
    const Vec2 a = TransformPoint(toView, {content->rect().min(), 0});
    const Vec2 b = TransformPoint(toView, {content->rect().max(), 0});
    // Content that is too small rests where its pivot says.
    const Vec2 lack = glm::max(viewport().rect().size() - glm::abs(b - a), Vec2(0));
    // For content 60 wide in a view of 100, a pivot of 0.5 adds 20 on both sides, and a pivot of 0
    // adds 40 on the right.
    return Rect::Between(glm::min(a, b) - lack * content->pivot(), glm::max(a, b) + lack * (1.0f - content->pivot()));
}

Vec2 ScrollView::Overshoot(Vec2 shift) const
{
    if (movementType == ScrollMovement::Unrestricted)
        return {};
    const Rect view = viewport().rect();
    const Rect bounds = ContentBounds();
    // With a view from 0 to 100 and bounds from -20 to 200, a shift of 50 would leave a gap of 30
    // at the low end, so back is -30. The bounds are at least as large as the view, so only one
    // end can have a gap.
    const Vec2 back =
        glm::min(view.min() - bounds.min() - shift, Vec2(0)) + glm::max(view.max() - bounds.max() - shift, Vec2(0));
    // Dropping what is within the tolerance keeps rounding from starting the spring or stopping a
    // throw.
    return back * glm::step(kTolerance, glm::abs(back)) * Vec2(horizontal, vertical);
}

void ScrollView::Shift(Vec2 shift)
{
    content->SetAnchoredPosition(content->anchoredPosition() + shift * Vec2(horizontal, vertical));
}

void ScrollView::SetNormalized(int axis, float position)
{
    if (!content)
        return;
    const Rect view = viewport().rect();
    const Rect bounds = ContentBounds();
    Vec2 shift{};
    // The inverse of normalizedPosition: the low edge goes to `position` times the hidden length
    // below the view's.
    shift[axis] = (view.min() - bounds.min() - position * (bounds.size() - view.size()))[axis];
    content->SetAnchoredPosition(content->anchoredPosition() + shift);
    velocity[axis] = 0;
}

void ScrollView::Coast(float seconds)
{
    const Vec2 back = Overshoot({});
    Vec2 shift{};
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        if (back[axis] != 0 && movementType == ScrollMovement::Elastic) {
            // A critically damped spring, solved exactly so that a long frame does not upset it.
            const float rate = 2 / std::fmax(elasticity, 1e-3f);
            const float decay = std::exp(-rate * seconds);
            // With back at -30, no speed, a rate of 20 and 0.05 seconds, push is 30 and decay
            // about 0.37. The shift is then about -8, which leaves 22 to go.
            const float push = (speed - rate * back[axis]) * seconds;
            shift[axis] = back[axis] + (push - back[axis]) * decay;
            speed = (speed - rate * push) * decay;
        } else {
            // The power makes the slowdown independent of the frame rate: two frames of half a
            // second leave as much speed as one of a second.
            speed *= inertia ? std::pow(Clamp01(decelerationRate), seconds) : 0;
            shift[axis] = speed * seconds;
        }
        if (std::abs(speed) < kRestingSpeed)
            speed = 0;
    }
    if (movementType == ScrollMovement::Clamped) {
        // Tested with the shift included, so the content stops exactly at the end, and an axis
        // that hits it loses its speed.
        const Vec2 beyond = Overshoot(shift);
        velocity *= Vec2(beyond.x == 0, beyond.y == 0);
        shift += beyond;
    }
    Shift(shift);
}

} // namespace dischost
