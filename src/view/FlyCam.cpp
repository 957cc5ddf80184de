/*
 * Moves an object along a route that another component publishes globally. WaypointCam fills the
 * route when it is created, and each FlyCam reads it anew every frame, so a replaced route takes
 * effect at once while currentWaypoint keeps its number.
 */
#include "view/FlyCam.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"

namespace dischost {
namespace {

struct Published {
    // Empty optional means that nothing was published, which FlyCam reports as an error; an empty
    // list just leaves it standing.
    std::optional<WaypointCam::Route> route;
};

} // namespace

const std::optional<WaypointCam::Route>& WaypointCam::waypoints()
{
    return Global<Published>().route;
}

void WaypointCam::Declare(Fields& fields)
{
    fields("WaypointsColor", WaypointsColor);
    fields("draw", draw);
}

void WaypointCam::OnCreate()
{
    Route& route = Global<Published>().route.emplace();
    for (const SceneObject* object : sceneObject().Subtree())
        route.push_back(object->transform());
}

void FlyCam::Declare(Fields& fields)
{
    fields("currentWaypoint", currentWaypoint);
    fields("rotateSpeed", rotateSpeed);
    fields("moveSpeed", moveSpeed);
    fields("magnitudeMax", magnitudeMax);
}

void FlyCam::OnUpdate()
{
    const auto& route = WaypointCam::waypoints();
    if (!route)
        Fail("FlyCam \"{}\": no WaypointCam has published a route", name());
    if (route->empty())
        return;
    const int count = static_cast<int>(route->size());
    // The range is tested before the list is indexed; the last test catches a waypoint that has
    // been destroyed since.
    if (currentWaypoint < 0 || currentWaypoint >= count || !(*route)[currentWaypoint])
        Fail("FlyCam \"{}\": the route has no waypoint {}", name(), currentWaypoint);

    Transform& self = transform();
    const Vec3 target = (*route)[currentWaypoint]->position();
    // Measured before the move, so the waypoint changes only after this frame's step towards it.
    const bool reached = glm::length(self.InverseTransformPoint(target)) < magnitudeMax;
    const float deltaTime = Global<Clock>().deltaTime();
    const Quat facing = LookRotation(target - self.position());
    // The clamp stops a long frame from turning past the target. At rotateSpeed 1, a frame of 0.02
    // s makes 2 percent of the remaining turn.
    self.SetRotation(glm::slerp(self.rotation(), facing, Clamp01(deltaTime * rotateSpeed)));
    self.SetPosition(self.position() + self.forward() * (moveSpeed * deltaTime));
    if (reached)
        currentWaypoint = (currentWaypoint + 1) % count;
}

} // namespace dischost
