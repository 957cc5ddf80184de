#pragma once

#include "engine/math/LayerMask.h"
#include "engine/rig/RigStage.h"

namespace dischost {

/// Pulls the camera in front of whatever hides its subject, and keeps it off the surfaces around it.
class CollisionExtension final : public RigStage {
public:
    LayerMask collideAgainst = MaskOf(0);
    float cameraRadius = 0.3f;
    /// What is this close to the subject is not in the way.
    float minimumDistance = 0.5f;
    /// Of the way back out. The way in is never put off.
    float damping = 0;

    RigStep step() const override { return RigStep::Avoid; }
    void Declare(Fields& fields) override;

private:
    bool Apply(CameraPose& pose, const RigFrame& frame) override;
    Vec3 InSightOf(Vec3 subject, Vec3 position);
    Vec3 OffSurfaces(Vec3 position) const;

    float pull_ = 0;
};

/// Zooms so that the camera's subject keeps its size in the picture.
class ZoomExtension final : public RigStage {
public:
    /// The height of the picture at the subject, in metres.
    float viewHeight = 2;
    float minFieldOfView = 3;
    float maxFieldOfView = 60;
    float damping = 0;

    RigStep step() const override { return RigStep::Zoom; }
    void Declare(Fields& fields) override;

private:
    bool Apply(CameraPose& pose, const RigFrame& frame) override;

    float fieldOfView_ = 0;
};

} // namespace dischost
