#pragma once

#include "engine/rig/RigStage.h"
#include "engine/rig/WaypointPath.h"

namespace dischost {

/// The axes of a follow offset: the world's, the world's turned to the target's heading, or the target's own.
enum class OffsetSpace { World, Heading, Target };
DISCHOST_ENUM(OffsetSpace, World, Heading, Target)

/// Keeps the camera at an offset from its follow target.
class FollowStage final : public RigStage {
public:
    Vec3 offset{0, 2, -10};
    OffsetSpace space = OffsetSpace::World;
    Vec3 damping{};        ///< along each axis of `space`
    float turnDamping = 0; ///< of `space` itself, as the target turns

    RigStep step() const override { return RigStep::Place; }
    void Declare(Fields& fields) override;

private:
    bool Apply(CameraPose& pose, const RigFrame& frame) override;
    Quat AxesOf(const Transform& target) const;

    Vec3 anchor_{};
    Quat axes_ = kNoRotation;
};

/// Carries the camera along a path, and rolls it as the waypoints say.
class DollyStage final : public RigStage {
public:
    Handle<WaypointPath> path;
    float pathPosition = 0;
    PathUnits units = PathUnits::Waypoints;
    /// Counts `pathPosition` from the place nearest to the follow target, not from the start.
    bool trackTarget = false;
    /// To the right of the path, above it and along it.
    Vec3 offset{};
    /// Looks where the path leads, unless an aim stage knows better.
    bool faceAlongPath = false;
    float damping = 0; ///< along the path

    RigStep step() const override { return RigStep::Place; }
    void Declare(Fields& fields) override;

private:
    bool Apply(CameraPose& pose, const RigFrame& frame) override;

    float place_ = 0;
};

} // namespace dischost
