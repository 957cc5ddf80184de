/*
 * Throws discs over a small course built of box colliders and checks the PhyDataManager binding in
 * two ways: by what a course should do to a throw, and by comparing a script's results with those
 * of a second PhyDataManager driven from C++. The fixture's constructor leaves the Lua globals V,
 * Box, Throw, ground and shots for the tests. The target position and the tuning values are set
 * through static calls and fields, so a test that throws again after moving them gets a different
 * course. Further tests cover misuse, tuning, a course from JSON and collider queries.
 */
#include "engine/base/Application.h"
#include "engine/scene/Template.h"
#include "physics/PhyDataManager.h"
#include "support/script/ScriptTest.h"
#include "view/PhysicsHelper.h"

namespace dischost {
namespace {

/// Level ground, and a throw of each kind along z.
struct PhysicsBindings : ScriptTest {
    PhysicsBindings()
    {
        // The ground is 2 high with its centre at -1, so its top lies at y 0. Box names the object
        // after its layer, which lets a test find it again by that name. Init has to run before
        // the first throw. The target starts at (500, 0, 500), far from throws along z, so that
        // they don't hit it by chance. Throw returns what GetPosArr does: path, hitTarget and
        // anchorY. It ignores dunk and fade for AirPush, and its last branch picks the method by
        // name for AirRoller and AirSkip.
        Lua(R"(
            V = Vector3.New
            function Box(layer, center, size, bounciness)
                local object = Engine.SceneObject.New(layer)
                object.layer = Engine.Layers.IndexOf(layer)
                object.transform.position = center
                local box = object:AddComponent(require "Engine.BoxCollider")
                box.size, box.bounciness = size, bounciness
                return box
            end
            ground = Box("terrain", V(0, -1, 0), V(2048, 2, 2048), 0.5001)
            shots = PhyDataManager.New()
            shots:Init()
            PhyDataManager.UpdateTargetPos(V(500, 0, 500))

            function Throw(kind, dunk, fade)
                local calm = Vector2.New(0, 0)
                if kind == "AirNormal" then
                    shots:AirNormal(V(0, 3.33, 0), V(0, 0, 120), calm, fade or 30, 0, 0, 0, 0, 50, 1, 200, 1, 1, 1, 1, 1,
                        10, 1, 1, 1, 0.125, 1, 1, 0.2, 2, false, dunk, false, "2.11.1", 3, 3, 3, 1, 0)
                elseif kind == "AirPush" then
                    shots:AirPush(V(0, 1.5, 0), V(0, 0, 20), calm, 0, 1, 0, 0, 50, 1, 200, 1, 1, 1, 1, 10, 1, 1, 0.125,
                        1, 0.2, 2, false, "2.11.1")
                else
                    shots[kind](shots, V(0, 3.33, 0), V(0, 0, 120), calm, 0, fade or 30, 0.8, false, 0, 1, 200, 1, 1, 1,
                        1, 10, 1, 1, 1, 0.125, 1, 1, 0.2, 2, dunk, false, "2.11.1", 3, 3, 3, 1, 0)
                end
                return shots:GetPosArr(nil, nil)
            end)");
    }
};

TEST_F(PhysicsBindings, EveryKindMeetsEveryPartOfACourse)
{
    // The kinds share one course and one facade, so the script begins by putting the target back
    // to where the kind before it had moved it from.
    for (const std::string kind : {"AirNormal", "AirPush", "AirRoller", "AirSkip"}) {
        SCOPED_TRACE(kind);
        // Past destroys its box right after the throw, so that the next throw doesn't meet it; the
        // hit layers can still be read because shots keeps them. Second entries in that list are 2
        // for wall, 1 for trunk, 0 for leaf, 5 for target and 6 for targetBottom. The last part
        // puts the target 2.6 below a path point and 1 to the side, at a right angle to the
        // flight: a plain throw misses it, and a dunk throw hits it, except for AirPush, which is
        // given no dunk.
        Lua("kind = '" + kind + "'" + R"(
            PhyDataManager.UpdateTargetPos(V(500, 0, 500))
            local path, hitTarget = Throw(kind, false)
            local finish, time = path[#path], shots:GetTime()
            assert(not hitTarget and #shots:GetVArr() == #path and #shots:GetRotationArr() == #path)
            assert(Vector3.Distance(shots:GetPos(1), finish) < 1e-3 and shots:GetOnGroundArr({0, 1})[2])

            local function Past(layer, center, size)
                local box = Box(layer, center, size, 0.3)
                Throw(kind, false)
                Engine.Object.DestroyImmediate(box.sceneObject)
                return shots:GetHitLayerArr()[2]
            end
            local across, wide = V(0, 0, 12), V(400, 100, 1)
            assert(Past("wall", across, wide) == 2 and shots:GetHitTrunk())
            assert(Past("trunk", across, wide) == 1 and shots:GetHitTrunk())
            assert(Past("leaf", across, wide) == 0 and shots:GetHitLeaf())
            assert(Past("target", across, wide) == 5 and Past("targetBottom", across, wide) == 6)
            assert(Past("Water", V(0, 0, 0), V(900, 0.4, 900)) ~= 4 and not shots:GetOnGround(1))

            ground.bounciness = 0.05
            assert(Throw(kind, false)[#shots:GetVArr()].magnitude < finish.magnitude)
            ground.bounciness = 0.5001

            local pass = path[8]
            PhyDataManager.UpdateTargetPos(pass - V(0, 1, 0))
            assert(select(2, Throw(kind, false)) and shots:GetHitLayerArr()[2] == 6 and shots:GetTime() < time)

            local aside = Vector3.Cross(path[9] - pass, V(0, 1, 0)).normalized
            PhyDataManager.UpdateTargetPos(pass - V(0, 2.6, 0) + aside)
            assert(not select(2, Throw(kind, false)))
            local dunks = kind ~= "AirPush"
            assert(select(2, Throw(kind, true)) == dunks and shots:GetHasLuckyDunkWork() == dunks))");
    }
}

TEST_F(PhysicsBindings, EachArgumentReachesItsInput)
{
    // The second slab is centred at -0.9 and 2 high, so its top is at 0.1, just above the ground,
    // for z from 145 to 255. Its bounciness differs from the ground's, which makes the path depend
    // on where the disc comes down.
    Lua(R"(ground.bounciness = 0.85
           Box("terrain", V(0, -0.9, 200), V(2048, 2, 110), 0.05)
           start, anchor, wind = V(1, 3, 2), V(5, 0, 110), Vector2.New(3, -2))");
    // Factors that Throw leaves at 1 are slightly off 1 here, such as 1.01, 1.02 and 1.03. An
    // argument that lands in the wrong field then tends to change the path, where a row of equal
    // values would hide it.
    Shot shot{.aim = {{1, 3, 2}, {5, 0, 110}, {3, -2}},
              .release = {-35, 20, -10, 0.11f, 15, 60},
              .putt = {40, 0.95f, 0.02f, 1.07f},
              .disc = {1.01f, 190, 1.02f, 1.03f, 1.04f, 0.9f, 0.8f, 1.05f, 1.06f, 0.2f, 2.5f, 0.7f, 0},
              .roll = {8, 1.1f, 1.2f, 1.3f, 2, 4, 5},
              .luckyAim = true};
    PhyDataManager expected(PhysicsHelper::course());
    expected.Init();
    // Compares with the latest throw of expected, so the C++ throw has to come before each call.
    const auto expectSame = [&](const char* call) {
        Lua(call);
        EXPECT_EQ(Eval<std::vector<Vec3>>("shots:GetPosArr(false, 0)"), expected.GetPosArr().points) << call;
    };

    expected.AirNormal(shot);
    expectSame(
        R"(shots:AirNormal(start, anchor, wind, -35, 20, -10, 0.11, 15, 60, 1.01, 190, 1.02, 1.03, 1.04, 0.9, 0.8,
        8, 1.1, 1.05, 1.06, 0.2, 1.2, 1.3, 0.2, 2.5, true, false, false, "2.11.1", 2, 4, 5, 0.7, 0))");
    // AirPush takes its speed and angles from putt (40, 0.95, 0.02, 1.07) but still shares the
    // 0.11 and the 60 of release.
    expected.AirPush(shot);
    expectSame(R"(shots:AirPush(start, anchor, wind, 40, 0.95, 0.11, 0.02, 60, 1.01, 190, 1.02, 1.04, 0.9, 0.8, 8, 1.1,
        1.07, 0.2, 1.3, 0.2, 2.5, false, "2.11.1"))");
    // The roller's list starts with 20, -35 where AirNormal's starts with -35, 20, though both are
    // checked against the same release. The offset is changed as well, and the call passes -0.85
    // to match.
    shot.release.offset = -0.85f;
    expected.AirRoller(shot);
    expectSame(
        R"(shots:AirRoller(start, anchor, wind, 20, -35, -0.85, true, -10, 1.01, 190, 1.02, 1.04, 0.9, 0.8, 8, 1.1,
        1.05, 1.06, 0.2, 1.2, 1.3, 0.2, 2.5, false, false, "2.11.1", 2, 4, 5, 0.7, 0))");
}

TEST_F(PhysicsBindings, EveryResultReachesTheScripts)
{
    PhyDataManager expected(PhysicsHelper::course());
    expected.Init();
    // Runs the throw in Lua, then reads back the getters on both sides. The same shot must already
    // have been thrown on expected, over the same colliders and target.
    const auto expectSame = [&](const std::string& throwInLua) {
        SCOPED_TRACE(throwInLua);
        Lua(throwInLua);
        EXPECT_EQ(Eval<std::vector<Vec3>>("shots:GetPosArr(nil, nil)"), expected.GetPosArr().points);
        // GetPosArr returns three values to Lua, and select picks out the second and third, which
        // C++ reads as fields of one result.
        EXPECT_EQ(Eval<bool>("select(2, shots:GetPosArr(nil, nil))"), expected.GetPosArr().hitTarget);
        EXPECT_EQ(Eval<float>("select(3, shots:GetPosArr(nil, nil))"), expected.GetPosArr().anchorY);
        EXPECT_EQ(Eval<std::vector<Vec3>>("shots:GetVArr()"), expected.GetVArr());
        EXPECT_EQ(Eval<std::vector<Quat>>("shots:GetRotationArr()"), expected.GetRotationArr());
        EXPECT_EQ(Eval<std::vector<Vec3>>("shots:GetNoCollisionPosArr()"), expected.GetNoCollisionPosArr());
        EXPECT_EQ(Eval<float>("shots:GetTime()"), expected.GetTime());
        EXPECT_EQ(Eval<Vec3>("shots:GetPos(0.3)"), expected.GetPos(0.3f));
        EXPECT_EQ(Eval<Vec3>("shots:GetV(0.3)"), expected.GetV(0.3f));
        EXPECT_EQ(Eval<Quat>("shots:GetRotation(0.3)"), expected.GetRotation(0.3f));
        EXPECT_EQ(Eval<Vec3>("shots:GetDeltaR(0.3)"), expected.GetDeltaR(0.3f));
        EXPECT_EQ(Eval<bool>("shots:GetOnGround(0.95)"), expected.GetOnGround(0.95f));
        // The argument runs from 0 to 1 over the shot, since GetPos(1) is the end of the path; the
        // 2 checks that both sides also agree beyond the end.
        EXPECT_EQ(Eval<std::vector<bool>>("shots:GetOnGroundArr({0.1, 0.95, 2})"),
                  expected.GetOnGroundArr({0.1f, 0.95f, 2}));
        EXPECT_EQ(Eval<std::vector<float>>("shots:GetLineHitTimeArr()"), expected.GetLineHitTimeArr());
        EXPECT_EQ(Eval<std::vector<float>>("shots:GetHitTimeArr()"), expected.GetHitTimeArr());
        EXPECT_EQ(Eval<std::vector<int>>("shots:GetHitLayerArr()"), expected.GetHitLayerArr());
        EXPECT_EQ(Eval<bool>("shots:GetHitTrunk()"), expected.GetHitTrunk());
        EXPECT_EQ(Eval<bool>("shots:GetHitLeaf()"), expected.GetHitLeaf());
        EXPECT_EQ(Eval<bool>("shots:GetHasLuckyDunkWork()"), expected.GetHasLuckyDunkWork());
        EXPECT_EQ(Eval<float>("shots:GetHitTargetLastSegTime()"), expected.GetHitTargetLastSegTime());
        EXPECT_EQ(Eval<float>("shots:GetHitTargetLastSegCollideLength()"), expected.GetHitTargetLastSegCollideLength());
        EXPECT_EQ(Eval<float>("shots:GetHitTargetLastSegNoCollideLength()"),
                  expected.GetHitTargetLastSegNoCollideLength());
        EXPECT_EQ(Eval<Vec3>("PhyDataManager.GetTargetPos()"), PhysicsHelper::GetTargetPos());
    };

    // Only the aim is given, so the rest comes from the defaults of Shot. They have to match the
    // numbers written out in Throw; a change to one without the other makes the comparison fail.
    const Shot drive{.aim = {{0, 3.33f, 0}, {0, 0, 120}}};
    Lua(R"(Box("trunk", V(0, 0, 40), V(400, 100, 1), 0.3))");
    expected.AirNormal(drive);
    expectSame("Throw('AirNormal', false)");
    // The trunk stands in the way to make sure there is a path without collision to compare; two
    // empty lists would be equal and prove nothing.
    ASSERT_FALSE(expected.GetNoCollisionPosArr().empty());

    // Destroyed at once, since no frame runs before the next throw, which must fly freely to
    // supply the path point for the target.
    Lua("Engine.Object.DestroyImmediate(Engine.SceneObject.Find('trunk'))");
    expected.AirNormal(drive);
    // The target goes 2.6 below the 21st point and 1 to the side, the offset at which
    // EveryKindMeetsEveryPartOfACourse needs a dunk to hit.
    PhysicsHelper::UpdateTargetPos(expected.GetPosArr().points[20] - kUp * 2.6f + kRight);
    Shot dunk = drive;
    dunk.luckyDunk = true;
    expected.AirNormal(dunk);
    ASSERT_TRUE(expected.GetHasLuckyDunkWork());
    expectSame("Throw('AirNormal', true)");

    PhysicsHelper::UpdateTargetPos({0, 0.6f, 20.6f});
    expected.AirPush({.aim = {{0, 1.5f, 0}, {0, 0, 20}}});
    // Makes sure that this shot ends in the target, 6 being the layer number that targetBottom
    // gives, so that the values for the last segment are compared for a hit.
    ASSERT_EQ(expected.GetHitLayerArr().back(), 6);
    expectSame("Throw('AirPush')");

    // Reuse empties the path and the hits but keeps the time, so the time is read beforehand and
    // compared afterwards.
    Lua(R"(local time = shots:GetTime()
           shots:Reuse()
           local path, hitTarget = shots:GetPosArr(nil, nil)
           assert(#path == 0 and not hitTarget and #shots:GetHitLayerArr() == 0 and shots:GetHitTargetLastSegTime() == 0)
           assert(time > 0 and shots:GetTime() == time))");
}

TEST_F(PhysicsBindings, MisuseIsAScriptErrorThatLeavesTheFacadeReady)
{
    EXPECT_THAT(LuaError("PhyDataManager.New(1)"), HasSubstr("invalid arguments to ctor method: PhyDataManager.New"));
    // In Lua 0 counts as true, so "fade or 30" passes the 0 on instead of the default.
    EXPECT_THAT(LuaError("Throw('AirSkip', false, 0)"), HasSubstr("its fade is 0"));
    EXPECT_THAT(LuaError("shots:GetPos(0)"), HasSubstr("no shot"));
    // After the refused throw GetPos raises an error, but GetPosArr still answers with an empty
    // path, false and -10086. The same facade must then manage a proper throw.
    Lua(R"(local path, hitTarget, anchorY = shots:GetPosArr(nil, nil)
           assert(#path == 0 and hitTarget == false and anchorY == -10086)
           assert(#Throw("AirSkip", false) > 30))");
    // Replaces the global shots before Throw reads it, so the throw runs on an object without
    // Init. It comes last because shots stays in that state.
    EXPECT_THAT(LuaError("shots = PhyDataManager.New() Throw('AirPush')"), HasSubstr("Init"));
}

TEST_F(PhysicsBindings, ScriptsTuneTheSimulation)
{
    // Setting radius leaves inSlowDownW at 2.5: it isn't worked out again from the new value.
    // rayStartY is left at -5 for the height checks that follow.
    Lua(R"(
        tuning, const = DiscPhy.Core.ServerStaticData, DiscPhy.Core.PhyConst
        assert(math.abs(const.v_weak10Dis - 22.685) < 1e-3 and const.New() and tuning.New())
        local function Near(value, expected) return math.abs(value - expected) < 1e-5 end
        assert(const.PutterRadius == 30 and const.PutterRadius_2 == 900 and Near(const.H, -0.2))
        assert(Near(const.longDisTheta, 0.30004) and Near(const.cosLongDisTheta, 0.95532))
        assert(Near(const.tanLongDisTheta, 0.30938) and const.FadeRatio1 == 3 and const.FadeRatio2 == 7)
        assert(const.FadeDiffRatio == 4 and const.inSlowDownW == 2.5)
        assert(tuning.slopeCollisonPara == 2 and Near(tuning.slopePanMian, 1.7) and tuning.airnormalTotalAngle == 96)
        assert(tuning.percisionOpen == 1 and tuning.newPhyVersionAndroid == "2.11.1")
        const.radius = 0.5
        assert(const.radius == 0.5 and const.inSlowDownW == 2.5)
        tuning.SetParamsValue("rayStartY", -5)
        assert(tuning.rayStartY == -5)
        local line = SPhysics.GreenLine.New()
        line.count, line.throughHole = 3, true
        assert(line.count == 3 and not line.overPower and line.throughHole))");
    // From -5 the ray starts beneath the top of the ground at 0 and finds no terrain; from 150 it
    // finds height 0.
    EXPECT_EQ(PhysicsHelper::GetTerrainHeight(0, 0), NoTerrainHeight);
    Lua("tuning.rayStartY = 150");
    EXPECT_EQ(PhysicsHelper::GetTerrainHeight(0, 0), 0);

    // Both calls log an error and raise none, which is why Lua can run them. The second name
    // differs from rayStartY only in case.
    for (const std::string name : {"newPhyVersionIOS", "raystarty"}) {
        Lua("tuning.SetParamsValue('" + name + "', 1)");
        EXPECT_THAT(log.TakeErrors(), HasSubstr("SetParamsValue Error: paramsName = " + name + " e ="));
    }

    // Throw returns a table first, which counts as true, so the expression gives the end point of
    // the throw just made.
    const std::string finish = "Throw('AirRoller', false) and shots:GetPos(1)";
    const Vec3 newer = Eval<Vec3>(finish);
    // The iOS version matters only when the platform is iOS: the end point stays the same until
    // the platform is switched too.
    Lua("tuning.newPhyVersionIOS = '1.12.0'");
    EXPECT_EQ(Eval<Vec3>(finish), newer);
    Global<Application>().platform = Platform::Ios;
    EXPECT_NE(Eval<Vec3>(finish), newer);
}

TEST_F(PhysicsBindings, ACourseCanComeFromAFile)
{
    // The tops lie at 1, 2 and 3 for x 10, 20 and 30: half the box's height of 2, then the two
    // radii. The capsule lies along z, so its height of 9 doesn't raise it.
    std::make_shared<Template>(R"({"layer": "terrain", "components": [
        {"type": "BoxCollider", "center": [10, 0, 0], "size": [1, 2, 1]},
        {"type": "SphereCollider", "center": [20, 0, 0], "radius": 2},
        {"type": "CapsuleCollider", "center": [30, 0, 0], "radius": 3, "height": 9, "direction": 2, "bounciness": 0.05},
        {"type": "NoCollisionCheck", "points": [{"list": [[1, 2], [3, 4]]}]}]})")
        ->Instantiate();
    for (float height : {1.0f, 2.0f, 3.0f})
        EXPECT_FLOAT_EQ(PhysicsHelper::GetTerrainHeight(height * 10, 0), height);
    // At z 4 the point is still over the capsule, which reaches 4.5 along z; its radius of 3 alone
    // wouldn't get there.
    EXPECT_EQ(PhysicsHelper::course().GetTerrainType({30, 4}), 3);
}

TEST_F(PhysicsBindings, ScriptsQueryColliders)
{
    // The ball's top is at 5 + 2 = 7, so a ray from 10 meets it after 3, and a limit of 2 finds
    // nothing. Distances are in world units although down has length 3. Box sizes are half
    // extents: a box of 1 around y 10 ends at 9, which leaves 2 to the ball, and one of 3.5
    // reaches down to 6.5 and overlaps it. Triangle indices count from 0, unlike Lua lists.
    Lua(R"(
        assert(Engine.SphereCollider == nil)
        local ball = Engine.SceneObject.New("ball"):AddComponent(require "Engine.SphereCollider")
        ball.center, ball.radius = V(0, 5, 0), 2
        local above, down, terrain = V(0, 10, 0), V(0, -3, 0), Engine.Layers.Mask("terrain")
        local hit = Engine.Physics.RayCast(above, down)
        assert(hit.collider == ball and hit.distance == 3 and hit.point.y == 7 and hit.normal.y == 1)
        assert(Engine.Physics.RayCast(Engine.Ray.New(above, down), 20, terrain).collider == ground)
        assert(Engine.Physics.RayCast(above, down, 2) == nil)
        assert(Engine.Physics.BoxCast(above, V(1, 1, 1), down, nil, 20, bit.bnot(terrain)).distance == 2)
        assert(Engine.Physics.BoxOverlaps(above, V(1, 3.5, 1)) and not Engine.Physics.BoxOverlaps(above, V(1, 1, 1)))
        Engine.Object.DestroyImmediate(ball)
        assert(hit.collider == nil and Engine.Physics.RayCast(above, down).distance == 10)

        local mesh = Engine.Mesh.New()
        mesh.vertices = {V(-1, 4, -1), V(0, 4, 1), V(1, 4, -1)}
        mesh.triangles = {0, 1, 2}
        local roof = Engine.SceneObject.New("roof"):AddComponent(require "Engine.MeshCollider")
        roof.sharedMesh = mesh
        assert(roof.sharedMesh == mesh and Engine.Physics.RayCast(above, down).distance == 6))");
}

} // namespace
} // namespace dischost
