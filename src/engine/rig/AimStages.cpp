/*
 * Solves for the heading and pitch that show the look-at target at a wanted point of the picture.
 * AimStage::Apply gets that point from WantedScreenPoint, makes a view ray of it and turns the ray
 * onto the target. GroupAimStage first settles the distance and the field of view, because the
 * base solution depends on both. The two angles last from frame to frame, and both the easing and
 * the dead zone start from them.
 */
#include "engine/rig/AimStages.h"

#include "engine/assets/Fields.h"
#include "engine/rig/TargetGroup.h"

namespace dischost {
namespace {

/// Half the height of the view, one metre in front of the camera.
float HalfHeight(float fieldOfView)
{
    return std::tan(fieldOfView * kDegreesToRadians / 2);
}

} // namespace

bool AimStage::Apply(CameraPose& pose, const RigFrame& frame)
{
    const Vec3 direction = frame.lookAt ? Normalized(frame.lookAt->position() + targetOffset - pose.position) : Vec3(0);
    if (direction == Vec3(0))
        return false;
    if (isSnapping()) {
        // This heading stays in use if the target is straight above or below, where no new one can
        // be worked out.
        heading_ = ToEuler(pose.rotation).y * kDegreesToRadians;
        pitch_ = 0;
    }
    // The picture's size one metre ahead: at 60 degrees and an aspect of 2 it is about 2.31 by
    // 1.15.
    const Vec2 viewSize = Vec2(frame.aspect, 1) * (2 * HalfHeight(pose.fieldOfView));
    const Vec3 seen = glm::normalize(Vec3((WantedScreenPoint(direction, viewSize) - 0.5f) * viewSize, 1));

    // The pitch gives `seen` the height of `direction`, and the heading then swings it round onto it.
    const float reach = std::hypot(seen.y, seen.z);
    // For a point off the centre, `reach` is below 1 and the quotient can pass 1, where asin would
    // give NaN.
    const float elevation = std::asin(glm::clamp(direction.y / reach, -1.0f, 1.0f));
    Ease(pitch_, std::atan2(seen.y, seen.z) - elevation, damping.y);
    if (std::hypot(direction.x, direction.z) > 1e-4f) {
        const float heading = std::atan2(direction.x, direction.z) - std::atan2(seen.x, reach * std::cos(elevation));
        // Whole turns are taken off so that the easing goes the short way: from -170 degrees to a
        // goal of 170, it starts at 190.
        heading_ = heading + std::remainder(heading_ - heading, 2 * kPi);
        Ease(heading_, heading, damping.x);
    }
    pose.rotation = Rotation();
    return true;
}

/// The point of the dead zone that is nearest to where the target shows now.
Vec2 AimStage::WantedScreenPoint(Vec3 direction, Vec2 viewSize) const
{
    const Vec3 seen = glm::conjugate(Rotation()) * direction;
    // A target beside or behind the camera has no place in the picture, so the turn makes for the
    // middle of the dead zone.
    if (isSnapping() || seen.z < 1e-3f)
        return screenPosition;
    const Vec2 half = glm::abs(deadZone) * 0.5f;
    // With the point at 0.5 and a dead zone of 0.2, a target at 0.55 stays there and nothing
    // turns, while one at 0.7 is brought to 0.6.
    return glm::clamp(Vec2(seen) / (seen.z * viewSize) + 0.5f, screenPosition - half, screenPosition + half);
}

void AimStage::Declare(Fields& fields)
{
    fields("targetOffset", targetOffset);
    fields("screenPosition", screenPosition);
    fields("deadZone", deadZone);
    fields("damping", damping);
}

bool GroupAimStage::Apply(CameraPose& pose, const RigFrame& frame)
{
    if (const auto* group = frame.lookAt ? frame.lookAt->sceneObject().GetComponent<TargetGroup>() : nullptr) {
        const TargetGroup::Extent extent = group->Measure();
        Ease(radius_, extent.radius, framingDamping);
        // In a picture taller than wide, the width is the limit. The floor of 0.01 keeps the
        // division by the sine below from being one by zero.
        const float share = std::max(framingSize, 0.01f) * std::min(frame.aspect, 1.0f);

        const Vec3 away = pose.position - extent.center;
        // The distance at which the widest view just holds the sphere: radius 2 with a share of
        // 0.8 at 60 degrees needs about 4.77 metres.
        const float needed = radius_ / std::sin(std::atan(HalfHeight(maxFieldOfView) * share));
        const float retreat = std::min(std::max(needed - glm::length(away), 0.0f), maxRetreat);
        pose.position += Normalized(away) * retreat;

        const float distance = glm::length(away) + retreat;
        // The length of the tangent from the camera to the sphere. Inside the sphere it is 0,
        // which gives 180 degrees and so the widest view allowed.
        const float tangent = std::sqrt(std::max(distance * distance - radius_ * radius_, 0.0f));
        const float fieldOfView = 2 * std::atan2(radius_, tangent * share) * kRadiansToDegrees;
        pose.fieldOfView = glm::clamp(fieldOfView, minFieldOfView, maxFieldOfView);
    }
    return AimStage::Apply(pose, frame);
}

void GroupAimStage::Declare(Fields& fields)
{
    AimStage::Declare(fields);
    fields("framingSize", framingSize);
    fields("minFieldOfView", minFieldOfView);
    fields("maxFieldOfView", maxFieldOfView);
    fields("maxRetreat", maxRetreat);
    fields("framingDamping", framingDamping);
}

} // namespace dischost
