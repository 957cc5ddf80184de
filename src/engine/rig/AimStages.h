#pragma once

#include "engine/rig/RigStage.h"

namespace dischost {

/// Turns the camera, with the horizon level, to hold its look-at target at a point of the picture.
class AimStage : public RigStage {
public:
    Vec3 targetOffset{};       ///< along the world's axes
    Vec2 screenPosition{0.5f}; ///< a viewport point
    /// The size of a box around that point, within which the target moves without turning the camera.
    Vec2 deadZone{};
    Vec2 damping{}; ///< of the heading and of the pitch

    RigStep step() const override { return RigStep::Aim; }
    void Declare(Fields& fields) override;

protected:
    bool Apply(CameraPose& pose, const RigFrame& frame) override;

private:
    Vec2 WantedScreenPoint(Vec3 direction, Vec2 viewSize) const;
    Quat Rotation() const { return FromEuler(Vec3(pitch_, heading_, 0) * kRadiansToDegrees); }

    float heading_ = 0; ///< radians
    float pitch_ = 0;
};

/// Aims likewise and, where the look-at target is a TargetGroup, zooms to hold all of it.
class GroupAimStage final : public AimStage {
public:
    /// How much of the picture's shorter side the group fills.
    float framingSize = 0.8f;
    float minFieldOfView = 3;
    float maxFieldOfView = 60;
    /// How many metres the camera may back away when the widest view is not enough.
    float maxRetreat = 100;
    float framingDamping = 0;

    void Declare(Fields& fields) override;

private:
    bool Apply(CameraPose& pose, const RigFrame& frame) override;

    float radius_ = 0;
};

} // namespace dischost
