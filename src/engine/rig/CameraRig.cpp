/*
 * Advances the whole camera system by one frame. The order matters: groups move to their centres,
 * virtual cameras work out poses from their targets, and directors then show the pose of the
 * camera that won. Each component's work runs in its own Log::Failures call, so that one failure
 * does not keep the rest from their turn.
 */
#include "engine/rig/CameraRig.h"

#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"
#include "engine/rig/AimStages.h"
#include "engine/rig/PlaceStages.h"
#include "engine/rig/RigExtensions.h"
#include "engine/rig/TargetGroup.h"

namespace dischost {
namespace {

// The first director with a Camera sets the aspect for every virtual camera, and without one it is
// 1.
float AspectOf(const std::vector<CameraDirector*>& directors)
{
    for (const CameraDirector* director : directors)
        if (const Camera* camera = director->sceneObject().GetComponent<Camera>())
            return camera->aspect();
    return 1;
}

} // namespace

void CameraRig::Update()
{
    // A copy, since a listener may switch directors on and off.
    directors_ = Global<EnabledList<CameraDirector>>().all();
    const float deltaTime = Global<Clock>().deltaTime();
    const float aspect = AspectOf(directors_);

    for (TargetGroup* group : Global<EnabledList<TargetGroup>>().all())
        Log::Failures([&] { group->MoveToCenter(); });

    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : Global<EnabledList<VirtualCamera>>().all()) {
        Log::Failures([&] { camera->UpdatePose(deltaTime, aspect); });
        // Among equals the later in the list wins: priorities 10, 20, 20 make the third live.
        if (!live || camera->priority >= live->priority)
            live = camera;
    }

    for (CameraDirector* director : directors_)
        Log::Failures([&] {
            // Asked again here, because a listener called for an earlier director may have
            // disabled this one since the list was copied.
            if (director->isActiveAndEnabled() && director->Direct(live, deltaTime))
                cameraUpdated(*director);
        });
}

void RegisterRigTypes()
{
    // A component added to the rig needs its own entry here, and the string is the name it is
    // registered under.
    Global<ComponentTypes>()
        .Add<CameraDirector>("CameraDirector")
        .Add<VirtualCamera>("VirtualCamera")
        .Add<FollowStage>("FollowStage")
        .Add<DollyStage>("DollyStage")
        .Add<AimStage>("AimStage")
        .Add<GroupAimStage>("GroupAimStage")
        .Add<CollisionExtension>("CollisionExtension")
        .Add<ZoomExtension>("ZoomExtension")
        .Add<WaypointPath>("WaypointPath")
        .Add<TargetGroup>("TargetGroup");
}

} // namespace dischost
