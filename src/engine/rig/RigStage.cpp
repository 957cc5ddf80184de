/*
 * Decides for each frame whether a stage snaps or eases, and how much of a gap the easing closes.
 */
#include "engine/rig/RigStage.h"

namespace dischost {

void RigStage::Run(CameraPose& pose, const RigFrame& frame, bool snap)
{
    deltaTime_ = frame.deltaTime;
    snapping_ = snap || !warm_;
    warm_ = Apply(pose, frame);
}

float RigStage::Catchup(float damping) const
{
    // With a damping of 1, a frame of 0.5 seconds closes 0.9 of the gap, and two leave 0.01 of it.
    return snapping_ || !(damping > 0) ? 1 : 1 - std::pow(0.01f, deltaTime_ / damping);
}

} // namespace dischost
