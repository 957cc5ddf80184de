/*
 * Checks the camera calculations against numbers that can be worked out by hand: when a flight
 * passes the basket, where a world point lands on the canvas, how a drag moves the camera and how
 * FlyCam follows a route. One fixture fixes the screen, the canvas and the camera pose, and some
 * tests then replace the pose. Several tests turn a chosen screen point into a world point with
 * the same camera, which keeps the lens angle out of the expected numbers.
 */
#include "ViewTest.h"
#include "physics/PhyDataManager.h"
#include "ui/IphoneXScreenFit.h"
#include "view/CameraMathUtils.h"
#include "view/FlyCam.h"

namespace dischost {
namespace {

using namespace CameraMathUtils;

struct CameraMath : ViewTest {
    CameraMath()
    {
        SetScreen(360, 800);
        // The canvas becomes 2 * 360 = 720 wide and 1.5 * 800 = 1200 high, measured from its
        // centre.
        fit.CanvasRectDivScreenWidth = 2;
        fit.CanvasRectDivScreenHeight = 1.5f;
        PlaceCamera({3, 20, -5}, {50, 30, 0});
    }

    // Returns the next position without applying it. Forward and right have lengths 3 and 2, yet
    // the expected steps are equal in both directions.
    Vec3 Drag(Vec2 from, Vec2 to, Vec3 grabbed, bool low) const
    {
        return SingleMovedNextPos(camera, {from, 0}, {to, 0}, grabbed, eye.position(), eye.forward() * 3.0f,
                                  eye.right() * 2.0f, eye.up(), to.x, to.y, low);
    }

    Transform& eye = camera.transform();
    IphoneXScreenFit::Statics& fit = Global<IphoneXScreenFit::Statics>();
};

TEST_F(CameraMath, FindsWhenAFlightPassesTheBasketAndInWhichBand)
{
    AddGround(kFairway, {}, 1000);
    PhyDataManager shots(PhysicsHelper::course());
    shots.Init();
    const auto search = [&](float topDown = 0) { return CheckDunkCloseState(shots, 0.2f, 1, 1.5f, 0, topDown, 0, 0); };
    EXPECT_EQ(search().State, -1) << "before any shot";

    const Shot shot{.aim = {{0, 3, 0}, {0, 0, 60}}};
    // The target is far off while the flight is computed. The cases then move it without calling
    // AirNormal again, so they test one unchanged flight.
    PhysicsHelper::UpdateTargetPos({500, 0, 500});
    shots.AirNormal(shot);
    const float time = 1.55f;
    const Vec3 passed = shots.GetPos(time / shots.GetTime());
    // Level and at right angles to the velocity, so a target shifted along it is passed most
    // closely, seen from above, at about this time.
    const Vec3 aside = Normalized(glm::cross(kUp, shots.GetV(time / shots.GetTime())));
    const struct {
        float distance, height, topDown;
        int state;
    } cases[] = {{1, 2.5f, 0, 1}, {1, 0.6f, 0, 2}, {1.8f, 2.5f, 0, -1}, {1, 4.5f, 0, -1}, {1, 2.5f, 2, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        PhysicsHelper::UpdateTargetPos(passed + aside * c.distance - kUp * c.height);
        EXPECT_EQ(search(c.topDown).State, c.state);
        EXPECT_NEAR(search(c.topDown).Time, c.state < 0 ? 0 : time, 0.021);
    }

    // Computed again with the target just under its path, the flight hits, and a hit doesn't count
    // as a near pass.
    PhysicsHelper::UpdateTargetPos(passed - kUp * 0.8f);
    shots.AirNormal(shot);
    ASSERT_TRUE(shots.GetPosArr().hitTarget);
    EXPECT_EQ(search().State, -1);
}

TEST_F(CameraMath, ProjectsOntoTheCanvas)
{
    // The point lies (100, -200) from the screen centre. Scaling gives (200, -300), and this
    // offset makes it (205, -307, 112).
    fit.Fix3DCameraToUICamera = {5, -7, 100};
    const Vec3 point = camera.ScreenToWorldPoint({280, 200, 12});
    EXPECT_THAT(ScenePt2ScreenPt(camera, point), IsWithin(0.01, Vec3(205, -307, 112)));
    EXPECT_THAT(ScenePt2ScreenPtWithSide(camera, point, 720, 128), IsWithin(0.01, Vec3(925, -187, 112)));
    // Behind the camera the projection comes out negated, so (-280, -200, -12) must be turned into
    // (280, 200, 12) to land on the same spot.
    const Vec3 behind = camera.ScreenToWorldPoint({-280, -200, -12});
    EXPECT_THAT(ScenePt2ScreenPtWithSide(camera, behind), IsWithin(0.01, Vec3(205, -307, 112)));
}

TEST_F(CameraMath, KeepsTheBasketIconOnTheCanvasWithAnArrow)
{
    Transform& icon = SceneObject::Create("icon").transform();
    Transform& arrow = SceneObject::Create("arrow").transform();
    // The icon stays 50 inside the edge, within 310 across and 550 up. Screen (400, 400) maps to
    // (440, 0) and is clamped to (310, 0). The last case maps to (-370, -610), overshoots by 60 on
    // both axes and so turns the arrow to 225 degrees.
    const struct {
        Vec2 screen, icon;
        std::optional<float> angle;
    } cases[] = {{{400, 400}, {310, 0}, 0},
                 {{200, 500}, {40, 150}, {}},
                 {{180, 790}, {0, 550}, 90},
                 {{-5, -20 / 3.0f}, {-310, -550}, 225}};
    for (const auto& c : cases) {
        UpdateBasketIconState(camera, camera.ScreenToWorldPoint({c.screen, 30}), 720, 1200, 50, icon, arrow);
        EXPECT_THAT(icon.localPosition(), IsWithin(0.01, Vec3(c.icon, 30)));
        EXPECT_EQ(arrow.sceneObject().activeSelf(), c.angle.has_value());
        if (c.angle) {
            EXPECT_THAT(arrow.right(), IsNear(AngleAxis(*c.angle, kForward) * kRight));
        }
    }
}

TEST_F(CameraMath, ChoosesTheLowDragWhereTheGroundCannotBeHeld)
{
    // The first two cases differ in angleX0 alone, the next two in screen height alone.
    const struct {
        float pitch, screenY, angleX0;
        bool low;
    } cases[] = {{50, 400, 0, false}, {50, 400, 45, true}, {35, 780, 0, true}, {35, 20, 0, false}, {8, 20, 40, true}};
    for (const auto& c : cases) {
        eye.SetEulerAngles({c.pitch, 30, 0});
        EXPECT_EQ(IsSingleMovedLowDragging(camera, eye.forward(), eye.right(), eye.up(), 180, c.screenY, c.angleX0, 10),
                  c.low)
            << &c - cases;
    }
}

TEST_F(CameraMath, ADragPullsTheWorldAndStaysAboveTheCourse)
{
    const Ray press = camera.ScreenPointToRay({100, 300});
    const Vec3 grabbed = press.GetPoint(-press.origin.y / press.direction.y);
    eye.SetPosition(Drag({100, 300}, {250, 520}, grabbed, false));
    EXPECT_NEAR(eye.position().y, 20, 1e-3);
    EXPECT_THAT(Vec2(camera.WorldToScreenPoint(grabbed)), IsWithin(0.01, Vec2(250, 520)));

    PlaceCamera({0, 1, 0}, {10, 90, 0});
    // At yaw 90, right is -z and forward is +x. Dragging 72 pixels left moves the camera 2.5
    // right; dragging 72 down moves it 2.5 forward, with no loss of height despite the pitch.
    EXPECT_THAT(Drag({100, 300}, {28, 300}, {}, true), IsNear(Vec3(0, 1, -2.5f)));
    EXPECT_THAT(Drag({100, 300}, {100, 228}, {}, true), IsNear(Vec3(2.5f, 1, 0)));
    AddGround(kFairway, {0, 4, 0});
    // Even a drag of no length corrects the height: ground at 4 lifts the camera from 1 to 4.3.
    EXPECT_THAT(Drag({9, 9}, {9, 9}, {}, true), IsNear(Vec3(0, 4.3f, 0)));
}

TEST_F(CameraMath, AFlyCamLoopsThroughTheActiveWaypoints)
{
    PlaceCamera({}, {});
    auto& fly = camera.sceneObject().AddComponent<FlyCam>();
    fly.rotateSpeed = 10;
    fly.magnitudeMax = 2;
    Global<World>().Step();
    EXPECT_THAT(log.TakeErrors(), HasSubstr("no WaypointCam"));
    EXPECT_EQ(eye.position(), Vec3(0));

    Transform& holder = SceneObject::Create("route").transform();
    holder.SetPosition({0, 0, 20});
    SceneObject::Create("unused", &holder).SetActive(false);
    SceneObject::Create("second", &holder).transform().SetPosition({20, 5, 20});
    holder.sceneObject().AddComponent<WaypointCam>();
    // The holder itself is the first waypoint and the inactive child is skipped. The frame limit
    // ends the wait if currentWaypoint doesn't change.
    for (const Vec3 waypoint : {Vec3(0, 0, 20), Vec3(20, 5, 20), Vec3(0, 0, 20)}) {
        for (int frame = 0, heading = fly.currentWaypoint; frame < 300 && fly.currentWaypoint == heading; ++frame)
            Global<World>().Step();
        EXPECT_THAT(eye.position(), IsWithin(2, waypoint));
    }

    // This route has one waypoint, while the loop above left FlyCam heading for index 1.
    SceneObject::Create("shorter").AddComponent<WaypointCam>();
    Global<World>().Step();
    EXPECT_THAT(log.TakeErrors(), HasSubstr("no waypoint 1"));
}

} // namespace
} // namespace dischost
