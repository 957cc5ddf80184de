#pragma once

#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

/// Publishes its object and then its active descendants as the route of every FlyCam, in place of any earlier route.
class WaypointCam final : public Component {
public:
    using Route = std::vector<Handle<Transform>>;

    /// Absent until one has been created.
    static const std::optional<Route>& waypoints();

    /// For an editor that draws the route.
    Color WaypointsColor{1, 0, 0, 1};
    bool draw = true;

    void Declare(Fields& fields) override;
    void OnCreate() override;
};

/// Flies its object round the route for ever. A frame without a route, or with a current waypoint that is not in it,
/// is an error and moves nothing.
class FlyCam final : public Component {
public:
    int currentWaypoint = 0;
    float rotateSpeed = 1;   ///< the part of the remaining turn that it makes in a second
    float moveSpeed = 10;    ///< metres a second
    float magnitudeMax = 10; ///< nearer than this, a waypoint is reached

    void Declare(Fields& fields) override;
    void OnUpdate() override;
};

} // namespace dischost
