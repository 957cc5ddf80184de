/*
 * Builds camera paths and target groups from the parallel lists that scripts pass, and ties a Lua
 * callback to the camera rig. The Create methods make an object and leave the rest to their Add
 * counterparts, and both check the lists before they touch the scene. The callback is a listener
 * on the shared CameraRig, so it stays until it is removed there.
 */
#include "view/VirtualCameraHelper.h"

#include "core/lua/LuaFileManager.h"
#include "engine/base/Layers.h"
#include "engine/base/Text.h"
#include "engine/rig/CameraRig.h"

namespace dischost {
namespace {

// Both the Lua function to call and the key by which RemoveOne finds the listener.
constexpr char kPostEvent[] = "LCameraController.PostEvent";

bool Match(const VirtualCameraHelper::Points& points, const VirtualCameraHelper::Numbers& numbers)
{
    // A list that is absent does not match, while two empty ones do and give a path or group
    // without points.
    return points && numbers && points->size() == numbers->size();
}

} // namespace

void VirtualCameraHelper::AddColliderLayer(CollisionExtension& collider, std::string_view mask)
{
    // Starts from no layer, so an empty mask leaves the collider with none.
    collider.collideAgainst = 0;
    for (const std::string_view name : SplitNonEmpty(mask, "|"))
        collider.collideAgainst |= Layers::Mask(name);
}

WaypointPath* VirtualCameraHelper::AddSmoothPathToObj(SceneObject& objPath, bool loop, Vec3 pathPos,
                                                      const Points& pList, const Numbers& rList)
{
    if (!Match(pList, rList))
        return nullptr;
    std::vector<Waypoint> waypoints;
    for (std::size_t i = 0; i < pList->size(); ++i)
        waypoints.push_back({(*pList)[i], (*rList)[i]});

    objPath.transform().SetPosition(pathPos);
    auto& path = objPath.AddComponent<WaypointPath>();
    path.SetLooped(loop);
    path.SetWaypoints(std::move(waypoints));
    return &path;
}

WaypointPath* VirtualCameraHelper::CreateSmoothPath(std::string objName, bool loop, Vec3 pathPos, const Points& pList,
                                                    const Numbers& rList)
{
    // Checked before the object is created, or a mismatch would leave an empty one behind in the
    // scene.
    if (!Match(pList, rList))
        return nullptr;
    return AddSmoothPathToObj(SceneObject::Create(std::move(objName)), loop, pathPos, pList, rList);
}

void VirtualCameraHelper::PathAddWayPoint(WaypointPath& path, Vec3 pos, float roll)
{
    std::vector<Waypoint> waypoints = path.waypoints();
    waypoints.push_back({pos, roll});
    path.SetWaypoints(std::move(waypoints));
}

TargetGroup* VirtualCameraHelper::AddTargetGroupToObj(SceneObject& objGroup, std::string_view ptPrefix,
                                                      const Points& pList, const Numbers& wList, const Numbers& rList)
{
    if (!Match(pList, wList) || !Match(pList, rList))
        return nullptr;
    auto& group = objGroup.AddComponent<TargetGroup>();
    for (std::size_t i = 0; i < pList->size(); ++i) {
        Transform& point = SceneObject::Create(std::string(ptPrefix) + std::to_string(i)).transform();
        point.SetPosition((*pList)[i]);
        group.targets.push_back({point, (*wList)[i], (*rList)[i]});
    }
    return &group;
}

TargetGroup* VirtualCameraHelper::CreateTargetGroup(std::string objName, std::string_view ptPrefix, const Points& pList,
                                                    const Numbers& wList, const Numbers& rList)
{
    if (!Match(pList, wList) || !Match(pList, rList))
        return nullptr;
    return AddTargetGroupToObj(SceneObject::Create(std::move(objName)), ptPrefix, pList, wList, rList);
}

void VirtualCameraHelper::AddPostEvent()
{
    // The function is called by its name at each update, so scripts may define or replace it after
    // this.
    Global<CameraRig>().cameraUpdated.Add([](CameraDirector&) { LuaFileManager::CallIfDefined(kPostEvent); },
                                          kPostEvent);
}

void VirtualCameraHelper::RemovePostEvent()
{
    Global<CameraRig>().cameraUpdated.RemoveOne(kPostEvent);
}

// An empty func is skipped. When an action sets func anew, the old one runs to its end and the new
// one has its turn in the next frame.
void CameraPostEvent::OnLateUpdate()
{
    // A copy, since the action may replace itself.
    if (const auto action = func)
        action();
}

} // namespace dischost
