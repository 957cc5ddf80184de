#pragma once

#include "engine/rig/AimStages.h"
#include "engine/rig/PlaceStages.h"
#include "engine/rig/RigExtensions.h"
#include "engine/rig/TargetGroup.h"
#include "engine/rig/VirtualCamera.h"

#include <functional>

namespace dischost {

/// What the camera scripts assemble their rigs with.
class VirtualCameraHelper {
public:
    using Points = std::optional<std::vector<Vec3>>;
    using Numbers = std::optional<std::vector<float>>;

    /// These two always make a new stage; the other four return the one that is there, if any.
    static FollowStage& AddTransposer(VirtualCamera& vcam) { return vcam.AddStage<FollowStage>(); }
    static AimStage& AddComposer(VirtualCamera& vcam) { return vcam.AddStage<AimStage>(); }
    static DollyStage& AddTrackedDolly(VirtualCamera& vcam) { return GetOrAdd<DollyStage>(vcam); }
    static GroupAimStage& AddGroupComposer(VirtualCamera& vcam) { return GetOrAdd<GroupAimStage>(vcam); }
    static CollisionExtension& AddCollider(VirtualCamera& vcam) { return GetOrAdd<CollisionExtension>(vcam); }
    static ZoomExtension& AddFollowZoom(VirtualCamera& vcam) { return GetOrAdd<ZoomExtension>(vcam); }

    /// Replaces the layers by those named in `mask`, with "|" between them. Other names count for nothing.
    static void AddColliderLayer(CollisionExtension& collider, std::string_view mask);

    /// Moves the object to `pathPos`, from which the points count. Null, with nothing changed or made, unless there
    /// are as many rolls as points.
    static WaypointPath* AddSmoothPathToObj(SceneObject& objPath, bool loop, Vec3 pathPos, const Points& pList,
                                            const Numbers& rList);
    static WaypointPath* CreateSmoothPath(std::string objName, bool loop, Vec3 pathPos, const Points& pList,
                                          const Numbers& rList);
    static Waypoint CreateWaypointByPos(Vec3 pos, float r = 0) { return {pos, r}; }
    static void PathAddWayPoint(WaypointPath& path, Vec3 pos, float roll);

    /// Each point becomes a root object named `ptPrefix` and its index from 0, which is the caller's to destroy. Null,
    /// with nothing changed or made, unless there are as many weights and radii as points.
    static TargetGroup* AddTargetGroupToObj(SceneObject& objGroup, std::string_view ptPrefix, const Points& pList,
                                            const Numbers& wList, const Numbers& rList);
    static TargetGroup* CreateTargetGroup(std::string objName, std::string_view ptPrefix, const Points& pList,
                                          const Numbers& wList, const Numbers& rList);
    static GroupTarget CreateTarget(Transform* trans, float w = 1, float r = 0) { return {trans, w, r}; }

    /// Has "LCameraController.PostEvent" called after each update of a camera: once for every call that
    /// `RemovePostEvent` has not taken back.
    static void AddPostEvent();
    static void RemovePostEvent();

    static int bitwiseOR(int a, int b) { return a | b; }
    static int bitwiseAND(int a, int b) { return a & b; }

private:
    template <class T>
    static T& GetOrAdd(VirtualCamera& vcam)
    {
        T* stage = vcam.GetStage<T>();
        return stage ? *stage : vcam.AddStage<T>();
    }
};

/// Runs an action after every frame's updates.
class CameraPostEvent final : public Component {
public:
    std::function<void()> func;

    void OnLateUpdate() override;
};

} // namespace dischost
