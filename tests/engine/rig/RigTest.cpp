/*
 * Runs virtual cameras frame by frame and checks where the real camera ends up and what it sees.
 * Stages on a VirtualCamera work out its place and aim, the CameraDirector picks or blends the
 * live one, and the checks read eye and camera after Frames(). The damped results follow one rule:
 * a gap shrinks to 0.01 ^ (time / damping) of itself, so 1% is left after the damping time.
 */
#include "engine/colliders/Collider.h"
#include "engine/render/Camera.h"
#include "engine/rig/AimStages.h"
#include "engine/rig/CameraRig.h"
#include "engine/rig/PlaceStages.h"
#include "engine/rig/RigExtensions.h"
#include "engine/rig/TargetGroup.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

namespace dischost {
namespace {

// The members build on one another in this order: camera and director are added to the object of
// eye, so eye comes first.
struct Rig : EngineTest {
    static Transform& At(Vec3 position)
    {
        Transform& transform = SceneObject::Create("thing").transform();
        transform.SetPosition(position);
        return transform;
    }

    static VirtualCamera& AddVirtual(Vec3 position, int priority = 10)
    {
        auto& added = At(position).sceneObject().AddComponent<VirtualCamera>();
        added.priority = priority;
        return added;
    }

    /// Eight waypoints round the origin, 10 m out, from +z toward +x.
    static WaypointPath& AddRing()
    {
        std::vector<Waypoint> points;
        // Waypoint 2 lies at 90 degrees, (10, 0, 0), and is the one with a roll of 20.
        for (int i = 0; i < 8; ++i)
            points.push_back({AngleAxis(45.0f * i, kUp) * kForward * 10.0f, i == 2 ? 20.0f : 0});
        auto& path = At({}).sceneObject().AddComponent<WaypointPath>();
        path.SetWaypoints(points);
        path.SetLooped(true);
        return path;
    }

    static void Frames(int count = 1, double seconds = 0.1)
    {
        for (int i = 0; i < count; ++i) {
            // The world moves first, so the rig works with this frame's positions.
            Global<World>().Step(seconds);
            Global<CameraRig>().Update();
        }
    }

    Vec2 Seen(Vec3 point) const { return Vec2(camera.WorldToViewportPoint(point)); }

    Transform& eye = At({});
    Camera& camera = eye.sceneObject().AddComponent<Camera>();
    CameraDirector& director = eye.sceneObject().AddComponent<CameraDirector>();
    Transform& target = At({0, 0, 20});
    VirtualCamera& vcam = AddVirtual({});
};

TEST_F(Rig, BlendsToTheHighestPriorityWithoutAJump)
{
    director.blendStyle = BlendStyle::Linear;
    VirtualCamera& other = AddVirtual({10, 0, 0}, 5);
    other.fieldOfView = 20;
    vcam.transform().SetEulerAngles({40, 350, 0});
    other.transform().SetEulerAngles({40, 110, 0});
    Frames();
    EXPECT_EQ(director.liveCamera(), &vcam);
    EXPECT_FALSE(director.isBlending());

    other.priority = 11;
    Frames(5);
    EXPECT_THAT(eye.position(), IsNear(Vec3(5, 0, 0)));
    // Yaw takes the short way from 350 to 110, and halfway is 350 + 60 = 410, which is 50. The
    // pitch of 40 must hold and no roll may creep in.
    EXPECT_THAT(eye.forward(), IsNear(FromEuler({40, 50, 0}) * kForward));
    EXPECT_NEAR(eye.right().y, 0, 1e-4);
    EXPECT_NEAR(camera.fieldOfView, 40, 1e-3);

    other.sceneObject().DestroyNow();
    Frames();
    // The way back starts from the picture as it was, at x = 5, and its first tenth leads to 4.5.
    EXPECT_THAT(eye.position(), IsNear(Vec3(4.5f, 0, 0)));
    Frames(10);
    EXPECT_EQ(eye.position(), Vec3(0));
    EXPECT_FALSE(director.isBlending());

    director.blendStyle = BlendStyle::Cut;
    AddVirtual({0, 7, 0});
    Frames();
    EXPECT_EQ(eye.position(), Vec3(0, 7, 0)) << "of equals, the newest";
}

TEST_F(Rig, FollowsInEachSpaceAndLagsAlikeAtAnyFrameRate)
{
    vcam.follow = target;
    target.SetEulerAngles({30, 90, 0});
    auto& stage = vcam.AddStage<FollowStage>();
    // With the target pitched 30 and turned 90 degrees, two units back along its own axes is
    // (-1.73, 1, 0). Heading keeps just the turn and gives (-2, 0, 0); World ignores both.
    stage.offset = {0, 0, -2};
    const std::pair<OffsetSpace, Vec3> cases[] = {{OffsetSpace::Target, {-std::sqrt(3.0f), 1, 20}},
                                                  {OffsetSpace::Heading, {-2, 0, 20}},
                                                  {OffsetSpace::World, {0, 0, 18}}};
    for (const auto& [space, expected] : cases) {
        stage.space = space;
        Frames();
        EXPECT_THAT(eye.position(), IsNear(expected)) << NameOf(space);
    }

    stage.damping = {1, 0, 2};
    for (const int rate : {10, 120}) {
        target.SetPosition({});
        vcam.Snap();
        Frames();
        target.SetPosition(Vec3(100));
        Frames(rate, 1.0 / rate);
        // After 1 s x has 1% of 100 left. z goes from -2 to 98 with damping 2, so a tenth is left:
        // 98 - 10 = 88. y is not damped.
        EXPECT_THAT(eye.position(), IsNear(Vec3(99, 100, 88))) << rate;
    }
}

TEST_F(Rig, AimsToPutTheTargetAtItsPointOfThePicture)
{
    vcam.lookAt = target;
    auto& stage = vcam.AddStage<AimStage>();
    stage.screenPosition = {0.2f, 0.7f};
    for (const Vec3 place : {Vec3(0, 0, 20), Vec3(-3, -9, -4), Vec3(8, 5, 1)}) {
        target.SetPosition(place);
        Frames();
        EXPECT_THAT(Seen(place), IsNear(stage.screenPosition));
        // A point behind the camera can project to the same viewport point, so the depth is
        // checked too.
        EXPECT_GT(camera.WorldToViewportPoint(place).z, 0);
        EXPECT_NEAR(eye.right().y, 0, 1e-4);
    }

    // The zone spans 0.1 to 0.3 by 0.6 to 0.8. Inside it the camera holds still; from outside it
    // turns just far enough to bring the target to the edge, so 0.9 becomes 0.3 and 0.65 stays.
    stage.deadZone = Vec2(0.2f);
    const Vec3 before = eye.forward();
    target.SetPosition(camera.ViewportToWorldPoint({0.28f, 0.65f, 10}));
    Frames();
    EXPECT_THAT(eye.forward(), IsNear(before));
    target.SetPosition(camera.ViewportToWorldPoint({0.9f, 0.65f, 10}));
    Frames();
    EXPECT_THAT(Seen(target.position()), IsNear(Vec2(0.3f, 0.65f)));
}

TEST_F(Rig, ADampedAimTakesTheShortWayRound)
{
    vcam.lookAt = target;
    vcam.AddStage<AimStage>().damping = Vec2(2);
    target.SetPosition(AngleAxis(170, kUp) * kForward);
    Frames();
    target.SetPosition(AngleAxis(190, kUp) * kForward);
    Frames(10);
    // The gap is 20 degrees across the 180 mark. After 1 s with damping 2 a tenth is left: 190 - 2
    // = 188.
    EXPECT_NEAR(eye.eulerAngles().y, 188, 0.01);
}

TEST_F(Rig, APathRunsThroughItsWaypointsAndKnowsItsLength)
{
    WaypointPath& path = AddRing();
    path.transform().SetPosition({0, 3, 0});
    EXPECT_THAT(path.PositionAt(2), IsNear(Vec3(10, 3, 0)));
    // Places on a loop wrap: -6 + 8 = 2.
    EXPECT_THAT(path.PositionAt(-6), IsNear(Vec3(10, 3, 0)));
    EXPECT_THAT(path.DirectionAt(0), IsNear(kRight));
    EXPECT_NEAR(path.length(), 20 * kPi, 0.5);
    EXPECT_NEAR(path.FindClosest({-30, 0, -30}), 5, 0.05);

    path.SetLooped(false);
    path.SetWaypoints({{{0, 0, 0}}, {{2, 0, 0}}, {{10, 0, 0}}});
    EXPECT_THAT(path.PositionAt(path.ToPlace(5, PathUnits::Metres)), IsWithin(0.01, Vec3(5, 3, 0)));
    // Waypoint 1 is 2 m along a path of 10 m.
    EXPECT_NEAR(path.FromPlace(1, PathUnits::Fraction), 0.2, 1e-4);
    EXPECT_THAT(path.PositionAt(1e30f), IsNear(Vec3(10, 3, 0)));

    for (const int count : {0, 1, 2}) {
        path.SetLooped(true);
        // These waypoints all lie at the origin, so the length is zero and the conversions must
        // cope with that. What comes back is the path's own position.
        path.SetWaypoints(std::vector<Waypoint>(count));
        for (const float value : {-1.0f, 0.5f, NAN, INFINITY})
            EXPECT_EQ(path.PositionAt(path.ToPlace(path.FromPlace(value, PathUnits::Fraction), PathUnits::Metres)),
                      Vec3(0, 3, 0));
    }
}

TEST_F(Rig, ADollyRidesItsPathAndCrossesTheSeamOfALoop)
{
    vcam.AddStage<FollowStage>();
    auto& dolly = vcam.AddStage<DollyStage>();
    // Adding the dolly replaces the follow stage.
    EXPECT_FALSE(vcam.GetStage<FollowStage>());
    dolly.path = AddRing();
    dolly.units = PathUnits::Fraction;
    dolly.pathPosition = 0.25f;
    dolly.faceAlongPath = true;
    dolly.offset = kUp;
    Frames();
    EXPECT_THAT(eye.position(), IsNear(Vec3(10, 1, 0)));
    EXPECT_THAT(eye.forward(), IsNear(-kForward));
    EXPECT_NEAR(eye.eulerAngles().z, 20, 0.01);

    dolly.pathPosition = 0;
    dolly.trackTarget = true;
    vcam.follow = target;
    target.SetPosition({-5, 0, 20});
    Frames();
    dolly.damping = 1;
    target.SetPosition({5, 0, 20});
    for (int i = 0; i < 20; ++i) {
        Frames();
        // The nearest places are at x = -2.4 and 2.4, on either side of the seam at (0, 0, 10).
        // The long way round would take z down to -10.
        EXPECT_GT(eye.position().z, 9);
    }
    EXPECT_NEAR(eye.position().x, 2.4, 0.2);
}

TEST_F(Rig, AGroupIsHeldWholeByZoomingAndThenByBackingAway)
{
    auto& group = At({}).sceneObject().AddComponent<TargetGroup>();
    Transform& left = At({-2, 0, 20});
    // The entry of weight 0 and the empty one must not pull at the group's middle, (0, 0, 20).
    group.targets = {{left}, {At({2, 0, 20})}, {At({99, 0, 0}), 0}, {}};
    vcam.lookAt = group.transform();
    vcam.AddStage<GroupAimStage>();
    Frames();
    EXPECT_EQ(eye.position(), Vec3(0));
    EXPECT_THAT(Seen(left.position()), IsWithin(0.005, Vec2(0.1f, 0.5f)));

    group.targets[0].radius = 18;
    Frames(3);
    // Zooming stops at 60 degrees, and the camera backs away to hold the rest.
    EXPECT_NEAR(camera.fieldOfView, 60, 0.01);
    EXPECT_THAT(Seen({-20, 0, 20}), IsWithin(0.02, Vec2(0.1f, 0.5f)));

    group.targets[0] = {left, 3};
    Frames();
    // The weight of 3 moves the middle to (3 * -2 + 2) / 4 = -1.
    EXPECT_THAT(group.transform().position(), IsNear(Vec3(-1, 0, 20)));
    EXPECT_EQ(eye.position(), Vec3(0));
}

TEST_F(Rig, ComesInFrontOfAnObstacleAtOnceAndZoomsToKeepTheSize)
{
    vcam.lookAt = target;
    vcam.AddStage<CollisionExtension>().damping = 1;
    vcam.AddStage<ZoomExtension>().viewHeight = 4;
    Frames();
    EXPECT_NEAR(Seen({0, 2, 20}).y, 1, 1e-4);

    auto& wall = At({0, 0, 9.2f}).sceneObject().AddComponent<BoxCollider>();
    Frames();
    // The wall ends at 9.2 + 0.5 = 9.7 and the eye keeps 0.3 from it. Damping does not slow the
    // way in, and the zoom has to reckon with the new distance.
    EXPECT_THAT(eye.position(), IsNear(Vec3(0, 0, 10)));
    EXPECT_NEAR(Seen({0, 2, 20}).y, 1, 1e-4);

    wall.transform().SetPosition({0, -0.6f, 0});
    Frames(10);
    // After 1 s 1% of the 10 is left, so z is 0.1. The wall's top is at -0.6 + 0.5 = -0.1, and 0.3
    // above that is 0.2.
    EXPECT_THAT(eye.position(), IsNear(Vec3(0, 0.2f, 0.1f))) << "back out, and lifted off what is now the floor";
}

TEST_F(Rig, RecoversFromASettingThatIsNoNumberAndFromAFailingListener)
{
    vcam.follow = vcam.lookAt = target;
    auto& stage = vcam.AddStage<FollowStage>();
    vcam.AddStage<AimStage>().damping = Vec2(1);
    Global<CameraRig>().cameraUpdated.Add([](CameraDirector&) { throw std::runtime_error("listener"); }, this);
    Frames();
    EXPECT_EQ(log.TakeErrors(), "listener\n");
    Global<CameraRig>().cameraUpdated.Clear();

    stage.offset.x = NAN;
    Frames();
    EXPECT_THAT(log.TakeErrors(), HasSubstr("not finite"));
    // The result that is not finite is dropped, and the eye stays where the last good frame put
    // it.
    EXPECT_EQ(eye.position(), Vec3(0, 2, 10));

    stage.offset.x = 3;
    Frames();
    // Damping from the old direction would leave 0.01 ^ 0.1, about 63%, of the turn after one
    // frame, so the aim has to start anew after the failure.
    EXPECT_THAT(Seen(target.position()), IsNear(Vec2(0.5f)));
    target.sceneObject().DestroyNow();
    Frames();
    EXPECT_EQ(eye.position(), Vec3(3, 2, 10));
}

} // namespace
} // namespace dischost
