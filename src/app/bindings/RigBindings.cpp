/*
 * Makes the camera rig available to scripts by registering its engine types under the "Engine"
 * module. BindRig opens that module and passes it to three helpers in turn: cameras and the
 * director, then paths and target groups, then the stages and extensions. Registration only hands
 * over names, member pointers and small lambdas; the engine members behind them are used later,
 * when a script reads, writes or calls a name.
 */
#include "app/bindings/Areas.h"
#include "engine/rig/AimStages.h"
#include "engine/rig/CameraRig.h"
#include "engine/rig/PlaceStages.h"
#include "engine/rig/RigExtensions.h"
#include "engine/rig/TargetGroup.h"

namespace dischost {
namespace {

void BindCameras(const Module& engine)
{
    // The quoted names are the ones scripts use, so changing one breaks scripts even if the C++
    // member stays as it is. Component is given as the base here but is itself bound in
    // SceneBindings.cpp.
    engine.Class<VirtualCamera, Component>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("roll", &VirtualCamera::roll)
        .Method("Snap()", &VirtualCamera::Snap);

    engine.Enum<BlendStyle>("BlendStyle");
    // cameraUpdated lives in CameraRig, yet scripts reach it as a static of CameraDirector.
    // liveCamera and isBlending have no setter: a script can choose how a blend looks and how long
    // it takes, but cannot assign its outcome here.
    engine.Class<CameraDirector, Component>("CameraDirector")
        .StaticReadOnly("cameraUpdated", &CameraRig::cameraUpdated)
        .Field("blendStyle", &CameraDirector::blendStyle)
        .Field("blendTime", &CameraDirector::blendTime)
        .ReadOnly("liveCamera", &CameraDirector::liveCamera)
        .ReadOnly("isBlending", &CameraDirector::isBlending);
}

void BindTargets(const Module& engine)
{
    engine.Enum<PathUnits>("PathUnits");
    // A plain value with no base and an argument-free constructor, so a script creates one first
    // and then fills in its fields.
    engine.Class<Waypoint>("Waypoint")
        .Constructor<>()
        .Field("position", &Waypoint::position)
        .Field("roll", &Waypoint::roll);
    // waypoints and looped are written through setters, unlike the plain fields of Waypoint, so
    // the path gets to run its own code when either is assigned. The three lookups ending in At
    // take a place without units; a value held in some PathUnits goes through ToPlace first.
    engine.Class<WaypointPath, Component>("WaypointPath")
        .Property("waypoints", &WaypointPath::waypoints, &WaypointPath::SetWaypoints)
        .Property("looped", &WaypointPath::looped, &WaypointPath::SetLooped)
        .ReadOnly("length", &WaypointPath::length)
        .Method("ToPlace(value, units)", &WaypointPath::ToPlace)
        .Method("FromPlace(place, units)", &WaypointPath::FromPlace)
        .Method("PositionAt(place)", &WaypointPath::PositionAt)
        .Method("DirectionAt(place)", &WaypointPath::DirectionAt)
        .Method("RollAt(place)", &WaypointPath::RollAt)
        .Method("FindClosest(point)", &WaypointPath::FindClosest);

    engine.Class<GroupTarget>("GroupTarget")
        .Constructor<>()
        .Field("transform", &GroupTarget::transform)
        .Field("weight", &GroupTarget::weight)
        .Field("radius", &GroupTarget::radius);
    // Both read-only values come from a fresh Measure call, so a script that reads center and then
    // radius measures the group twice.
    engine.Class<TargetGroup, Component>("TargetGroup")
        .Field("targets", &TargetGroup::targets)
        .ReadOnly("center", [](TargetGroup& self) { return self.Measure().center; })
        .ReadOnly("radius", [](TargetGroup& self) { return self.Measure().radius; });
}

void BindStages(const Module& engine)
{
    engine.Enum<OffsetSpace>("OffsetSpace");
    engine.Class<FollowStage, Component>("FollowStage")
        .Field("offset", &FollowStage::offset)
        .Field("space", &FollowStage::space)
        .Field("damping", &FollowStage::damping)
        .Field("turnDamping", &FollowStage::turnDamping);
    engine.Class<DollyStage, Component>("DollyStage")
        .Field("path", &DollyStage::path)
        .Field("pathPosition", &DollyStage::pathPosition)
        .Field("units", &DollyStage::units)
        .Field("trackTarget", &DollyStage::trackTarget)
        .Field("offset", &DollyStage::offset)
        .Field("faceAlongPath", &DollyStage::faceAlongPath)
        .Field("damping", &DollyStage::damping);
    engine.Class<AimStage, Component>("AimStage")
        .Field("targetOffset", &AimStage::targetOffset)
        .Field("screenPosition", &AimStage::screenPosition)
        .Field("deadZone", &AimStage::deadZone)
        .Field("damping", &AimStage::damping);
    // Naming AimStage as the base is why its four fields are not listed again. framingDamping is a
    // separate member from the damping declared there.
    engine.Class<GroupAimStage, AimStage>("GroupAimStage")
        .Field("framingSize", &GroupAimStage::framingSize)
        .Field("minFieldOfView", &GroupAimStage::minFieldOfView)
        .Field("maxFieldOfView", &GroupAimStage::maxFieldOfView)
        .Field("maxRetreat", &GroupAimStage::maxRetreat)
        .Field("framingDamping", &GroupAimStage::framingDamping);
    engine.Class<CollisionExtension, Component>("CollisionExtension")
        .Field("collideAgainst", &CollisionExtension::collideAgainst)
        .Field("cameraRadius", &CollisionExtension::cameraRadius)
        .Field("minimumDistance", &CollisionExtension::minimumDistance)
        .Field("damping", &CollisionExtension::damping);
    // The field of view limits share their names with those of GroupAimStage but are different
    // members, so setting one pair leaves the other unchanged.
    engine.Class<ZoomExtension, Component>("ZoomExtension")
        .Field("viewHeight", &ZoomExtension::viewHeight)
        .Field("minFieldOfView", &ZoomExtension::minFieldOfView)
        .Field("maxFieldOfView", &ZoomExtension::maxFieldOfView)
        .Field("damping", &ZoomExtension::damping);
}

} // namespace

void BindRig(const Module& globals)
{
    // BindScene opens the same path, which places the rig types beside Object and Component for
    // scripts.
    const Module engine = globals.Path("Engine");
    BindCameras(engine);
    BindTargets(engine);
    BindStages(engine);
}

} // namespace dischost
