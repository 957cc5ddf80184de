#include "engine/rig/VirtualCamera.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/render/EnabledList.h"

#include <utility>

namespace dischost {

void VirtualCamera::UpdatePose(float deltaTime, float aspect)
{
    // It stays cold if this fails, so that no stage goes on easing from a value that is not a number.
    const bool snap = !std::exchange(warm_, false);
    const RigFrame frame{follow.get(), lookAt.get(), aspect, deltaTime};
    CameraPose pose{transform().position(), transform().rotation(), roll, fieldOfView};
    const auto run = [&](RigStep step) {
        for (const auto& component : sceneObject().components())
            if (auto* stage = dynamic_cast<RigStage*>(component.get());
                stage && stage->step() == step && stage->isActiveAndEnabled())
                stage->Run(pose, frame, snap);
    };

    run(RigStep::Place);
    // Later corrections stay out of the transform, or a fixed camera would never return from behind an obstacle.
    const Vec3 place = pose.position;
    for (const RigStep step : {RigStep::Avoid, RigStep::Zoom, RigStep::Aim})
        run(step);

    if (!IsFinite(pose.position) || !IsFinite(Vec3(pose.rotation.w, pose.roll, pose.fieldOfView)))
        Fail("the virtual camera \"{}\" has a setting that is not finite", name());
    transform().SetPosition(place);
    transform().SetRotation(pose.rotation);
    pose_ = pose;
    warm_ = true;
}

void VirtualCamera::DestroyRivals(const RigStage& stage)
{
    for (const auto& component : std::vector(sceneObject().components()))
        if (auto* other = dynamic_cast<RigStage*>(component.get());
            other && other != &stage && other->step() == stage.step())
            other->DestroyNow();
}

void VirtualCamera::Declare(Fields& fields)
{
    fields("priority", priority);
    fields("follow", follow);
    fields("lookAt", lookAt);
    fields("fieldOfView", fieldOfView);
    fields("roll", roll);
}

void VirtualCamera::OnEnable()
{
    Snap();
    Global<EnabledList<VirtualCamera>>().Add(*this);
}

void VirtualCamera::OnDisable()
{
    Global<EnabledList<VirtualCamera>>().Remove(*this);
}

} // namespace dischost
