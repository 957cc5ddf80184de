/*
 * Corrects a camera that already has its place. CollisionExtension draws it toward the subject
 * until the view is free, then pushes it off nearby surfaces; ZoomExtension derives the field of
 * view from the distance to the subject. The zoom step follows the avoid step, so it measures from
 * the corrected position.
 */
#include "engine/rig/RigExtensions.h"

#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/colliders/SceneColliders.h"

namespace dischost {

bool CollisionExtension::Apply(CameraPose& pose, const RigFrame& frame)
{
    if (frame.subject())
        pose.position = InSightOf(frame.subject()->position(), pose.position);
    pose.position = OffSurfaces(pose.position);
    // Surfaces are avoided even without a subject, but the stage then counts as idle and `pull_`
    // snaps when one returns.
    return frame.subject();
}

Vec3 CollisionExtension::InSightOf(Vec3 subject, Vec3 position)
{
    const Vec3 outward = Normalized(position - subject);
    const float room = glm::distance(position, subject) - minimumDistance;
    float pull = 0;
    // With the camera 10 metres off and the default sizes, the ray starts at 0.5 and is 9.8 long.
    // A hit after 4 gives a pull of 5.8, which leaves the camera at 4.2, one radius before the
    // obstacle at 4.5.
    if (room > 0)
        if (const auto hit = Global<SceneColliders>().RayCast({subject + outward * minimumDistance, outward},
                                                              room + cameraRadius, collideAgainst))
            pull = room + cameraRadius - hit->distance;
    Ease(pull_, pull, pull > pull_ ? 0 : damping);
    // The limit keeps the pull from taking the camera closer than `minimumDistance`, or moving it
    // at all if it is closer already.
    return position - outward * glm::clamp(pull_, 0.0f, std::max(room, 0.0f));
}

/// The line of sight says nothing of a slope that it only skims.
Vec3 CollisionExtension::OffSurfaces(Vec3 position) const
{
    // Each probe starts where the former pushes left the camera. A floor 0.1 below, with a radius
    // of 0.3, lifts it by 0.2.
    for (const Vec3 probe : {-kUp, kUp, -kRight, kRight, -kForward, kForward})
        if (const auto hit = Global<SceneColliders>().RayCast({position, probe}, cameraRadius, collideAgainst))
            position -= probe * (cameraRadius - hit->distance);
    return position;
}

void CollisionExtension::Declare(Fields& fields)
{
    fields("collideAgainst", collideAgainst);
    fields("cameraRadius", cameraRadius);
    fields("minimumDistance", minimumDistance);
    fields("damping", damping);
}

bool ZoomExtension::Apply(CameraPose& pose, const RigFrame& frame)
{
    if (!frame.subject())
        return false;
    const float distance = glm::distance(frame.subject()->position(), pose.position);
    // A height of 2 seen from 10 metres takes about 11.4 degrees. At distance 0 atan2 still gives
    // an answer, 180, which the clamp brings down.
    const float fieldOfView = 2 * std::atan2(viewHeight / 2, distance) * kRadiansToDegrees;
    pose.fieldOfView = Ease(fieldOfView_, glm::clamp(fieldOfView, minFieldOfView, maxFieldOfView), damping);
    return true;
}

void ZoomExtension::Declare(Fields& fields)
{
    fields("viewHeight", viewHeight);
    fields("minFieldOfView", minFieldOfView);
    fields("maxFieldOfView", maxFieldOfView);
    fields("damping", damping);
}

} // namespace dischost
