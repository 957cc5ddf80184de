#pragma once

#include "engine/math/Scalar.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

/// Where a camera stands and how it looks, in the world. Angles are in degrees.
struct CameraPose {
    Vec3 position{};
    Quat rotation = kNoRotation;
    float roll = 0; ///< about the line of sight, after `rotation`
    float fieldOfView = 60;
};

/// What the stages know of the frame that they work on.
struct RigFrame {
    Transform* follow = nullptr;
    Transform* lookAt = nullptr;
    float aspect = 1;
    float deltaTime = 0;

    /// What the camera is to show: its look-at target, or else its follow target, or null.
    Transform* subject() const { return lookAt ? lookAt : follow; }
};

/// The order in which the stages of a virtual camera work.
enum class RigStep { Place, Avoid, Zoom, Aim };

/// One part of the pipeline of the virtual camera on its object. A stage that lacks its target leaves the pose alone.
///
/// Every `damping` is the time in seconds that the stage takes to close 99% of a gap, at any frame rate; with 0 there
/// is no lag.
class RigStage : public Component {
public:
    virtual RigStep step() const = 0;

    /// With `snap`, and after a frame in which the stage did not work, it goes straight to where it wants to be.
    void Run(CameraPose& pose, const RigFrame& frame, bool snap);

    void OnEnable() override { warm_ = false; }

protected:
    /// False if there was nothing to do.
    virtual bool Apply(CameraPose& pose, const RigFrame& frame) = 0;

    bool isSnapping() const { return snapping_; }
    /// The part of a gap to close in this frame.
    float Catchup(float damping) const;

    /// Moves `value` toward `goal`, and returns it.
    float Ease(float& value, float goal, float damping) const
    {
        return value = snapping_ ? goal : Lerp(value, goal, Catchup(damping));
    }

private:
    float deltaTime_ = 0;
    bool snapping_ = true;
    bool warm_ = false;
};

} // namespace dischost
