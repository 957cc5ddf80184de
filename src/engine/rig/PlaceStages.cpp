/*
 * Sets where the camera stands, before other stages correct and aim it. FollowStage eases an
 * anchor and a set of axes toward its target, while DollyStage eases a place on a path; each then
 * adds its offset. What is eased is kept between frames, and the offset itself is not damped.
 */
#include "engine/rig/PlaceStages.h"

#include "engine/assets/Fields.h"

namespace dischost {

bool FollowStage::Apply(CameraPose& pose, const RigFrame& frame)
{
    if (!frame.follow)
        return false;
    if (isSnapping()) {
        anchor_ = frame.follow->position();
        axes_ = AxesOf(*frame.follow);
    }
    // The axes turn first, so that the gap below is measured, and damped, along the axes of this
    // frame.
    axes_ = Normalized(glm::slerp(axes_, AxesOf(*frame.follow), Catchup(turnDamping)));
    const Vec3 gap = glm::conjugate(axes_) * (frame.follow->position() - anchor_);
    anchor_ += axes_ * (gap * Vec3(Catchup(damping.x), Catchup(damping.y), Catchup(damping.z)));
    pose.position = anchor_ + axes_ * offset;
    return true;
}

Quat FollowStage::AxesOf(const Transform& target) const
{
    if (space == OffsetSpace::Heading)
        return AngleAxis(target.eulerAngles().y, kUp);
    return space == OffsetSpace::Target ? target.rotation() : kNoRotation;
}

void FollowStage::Declare(Fields& fields)
{
    fields("offset", offset);
    fields("space", space);
    fields("damping", damping);
    fields("turnDamping", turnDamping);
}

bool DollyStage::Apply(CameraPose& pose, const RigFrame& frame)
{
    if (!path)
        return false;
    const float start =
        trackTarget && frame.follow ? path->FromPlace(path->FindClosest(frame.follow->position()), units) : 0;
    // The sum is made in the chosen units and only then turned into a place on the path.
    const float goal = path->ToPlace(start + pathPosition, units);
    // Over the seam of a loop, not all the way back round it.
    if (path->looped() && path->end() > 0)
        place_ = goal + std::remainder(place_ - goal, path->end());
    // On a loop with an end of 10, going from 9.8 to 0.1 starts at -0.2, so the path can be asked
    // for places outside its range.
    Ease(place_, goal, damping);

    const Quat along = LookRotation(path->DirectionAt(place_));
    pose.position = path->PositionAt(place_) + along * offset;
    // Kept apart from the rotation, the roll outlasts an aim stage, which replaces the rotation.
    pose.roll += path->RollAt(place_);
    if (faceAlongPath)
        pose.rotation = along;
    return true;
}

void DollyStage::Declare(Fields& fields)
{
    fields("path", path);
    fields("pathPosition", pathPosition);
    fields("units", units);
    fields("trackTarget", trackTarget);
    fields("offset", offset);
    fields("faceAlongPath", faceAlongPath);
    fields("damping", damping);
}

} // namespace dischost
