/*
 * Checks the rules of the disc physics one by one against numbers written out in the tests. Pure
 * helpers are called directly. The tests on RulesTest share a fixture that is itself a TestCourse,
 * so the boxes they add and the tuning they change reach the course that the physics then reads.
 * Googletest builds the fixture anew for each test, so no change carries over. Values are compared
 * exactly where the last bit matters and within a tolerance where rounding may enter.
 */
#include "physics/Geometry.h"
#include "physics/GroundType.h"
#include "physics/phases/SimpleJump.h"
#include "physics/phases/Smooth.h"
#include "physics/phases/UniformLinearMotion.h"
#include "physics/support/TestCourse.h"
#include "support/Expect.h"

namespace dischost {
namespace {

using namespace DiscPhy;

struct RulesTest : testing::Test, TestCourse {
    /// A disc with its axis tipped about x meets a surface.
    AfterCollisionResult Meet(int layer, Vec3 normal, Vec3 v, float tiltDegrees, PhaseTraits traits = {})
    {
        const StateData state{{{0, 5, 0}, v, GetRotation(kRight, Radians(tiltDegrees))}, {}, traits};
        // The hit is made up rather than cast: it lies at the origin at distance 0, so the answer
        // hangs on the arguments of Meet alone.
        return CollisionManager::GetNextState(course, {{}, normal, 0, layer, kBark}, state, std::nullopt);
    }
};

TEST(FloatTruncation, GoesTowardZeroAndIsDefinedEverywhere)
{
    // Five decimals are kept and the rest is dropped, not rounded. Large values stop at 21474.836,
    // which is the largest 32-bit integer over 100000, and NaN gives 0.
    const std::pair<float, float> cases[] = {
        {1.234567f, 1.23456f}, {-1.234567f, -1.23456f}, {1e9f, 21474.836f}, {-INFINITY, -21474.836f}, {NAN, 0}};
    for (const auto& [value, cut] : cases)
        EXPECT_EQ(FloatTruncation(value), cut);
}

TEST(LookAlong, TurnsToTheSameBitsAsEveryOtherClient)
{
    const struct {
        Vec3 forward;
        Vec4 turn;
    } cases[] = {
        {{0.3f, 0.2f, 0.9f}, {-0.102362193f, 0.159318626f, 0.0166110974f, 0.981765568f}},
        {{0.9f, -0.4f, 0.1f}, {0.153854027f, 0.652549863f, -0.137705937f, 0.729071081f}},
        {{-0.6f, 0.5f, -0.2f}, {0.191948667f, 0.766283572f, 0.266314566f, -0.552305937f}},
        {{0.1f, -0.3f, -0.95f}, {0.00794413127f, 0.987088799f, -0.15135546f, 0.0518089198f}},
        {{12.5f, -0.75f, -3}, {0.0180378202f, 0.784960508f, -0.0228791144f, 0.618860364f}},
        // Level with the x axis, the side is chosen by the sign of a zero.
        {{-1, 0.5f, -0.0f}, {0.16245985f, 0.688190937f, 0.16245985f, -0.688190937f}},
        {{-1, 0.5f, 0}, {-0.16245985f, -0.688190937f, -0.16245985f, 0.688190937f}},
        {{1e-17f, 0, 0}, {0, 0.707106769f, 0, 0.707106769f}},
        {{1e17f, 0, 0}, {0, 0.707106769f, 0, 0.707106769f}},
        {{0, -2, 0}, {0, 0, 0, 1}},
        {{1e-18f, 0, 0}, {0, 0, 0, 1}},
        {{1e18f, 0, 0}, {0, 0, 0, 1}},
        {{NAN, 0, 1}, {0, 0, 0, 1}},
    };
    // The four numbers are compared, not the turns: the two rows with -1 hold the same turn with
    // all signs flipped and must still be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(ComponentsOf(LookAlong(c.forward, kUp)), c.turn) << testing::PrintToString(c.forward);
}

TEST(CompareVersion, ComparesTheLastTwoOfThreeNumbers)
{
    // An x in the first part does no harm, and 1.11.1 equals 2.11.1. Parts are compared as
    // numbers: 2.9.7 is earlier because 9 < 11. In 2.12.x the second part already decides. A
    // version with fewer than three parts counts as earlier.
    const std::pair<const char*, int> cases[] = {{"1.11.1", 0}, {"x. +11 .1", 0}, {"2.11.0", -1}, {"2.9.7", -1},
                                                 {"2.12.x", 1}, {"2.12", -1},     {"", -1}};
    for (const auto& [version, order] : cases)
        EXPECT_EQ(CompareVersion(version, "2.11.1"), order) << version;
    for (const char* version : {"2.11.x", "2..1", "2.99999999999.1", "2.+-1.1"})
        EXPECT_THROW(CompareVersion(version, "2.11.1"), std::exception) << version;
}

TEST(RollSeed, IsReadOffTheDecimals)
{
    EXPECT_EQ(GenerateSmoothRandomSeed({.release = {.fade = 30.26f}}), 2);
    const Shot all{.aim = {{}, {0, 0, 50.75f}, {3, 4.5f}},
                   .release = {.fade = -0.35f, .curl = 1.25f, .offset = 0.1275f}};
    // 3, 2 and 1 match the first decimals of fade, curl and offset, with the sign of the fade
    // dropped. The sum 10 wraps at 8 to a seed of 2.
    EXPECT_EQ(GenerateSmoothRandomSeed(all), (3 + 2 + 1 + 0 + 4) % 8);
}

TEST_F(RulesTest, SurfacesTellTheirHeightAndType)
{
    AddBox(kTerrain, {0, 0, 0}, {4, 2, 4}, 0.2001f);
    AddBox(kWater, {10, 0, 0}, {4, 4, 4}, 0.50015f);
    AddBox(kLeaf, {0, 9, 0}, {100, 1, 100}, kSand);
    EXPECT_EQ(course.GetTerrainHeight(0, 0), 1);
    EXPECT_EQ(course.GetTerrainHeight(10, 0), 2);
    EXPECT_EQ(course.GetTerrainHeight(20, 0), NoTerrainHeight);
    EXPECT_EQ(course.GetTerrainType({0, 0}), 2);
    EXPECT_EQ(course.GetTerrainType({10, 0}), -2);
    EXPECT_EQ(course.GetTerrainType({20, 0}), -1);

    // The course was built before this change and still obeys it. With this reach the ray no
    // longer gets to the ground.
    tuning.SetParamsValue("rayMaxDistance", 150);
    EXPECT_EQ(course.GetTerrainHeight(0, 0), NoTerrainHeight);
    EXPECT_EQ(Course(tuning, constants).GetTerrainHeight(0, 0), NoTerrainHeight);
}

TEST_F(RulesTest, TheBasketTestsTheDiscsDistanceOrItsOutline)
{
    course.targetPos = {};
    const Quat edgeOn = GetRotation(kRight, kHalfPi);
    // At 0.5 from the middle a flat disc of radius 0.2 reaches in to 0.3 and is Inside; at 0.7 it
    // reaches in to 0.5 and is only Near. On its edge it still reaches along x but not along z, so
    // at 0.5 on z it is Near. Two pairs of rows differ only in topOpen or bottomOpen, and the zone
    // changes with them.
    const struct {
        Vec3 pos;
        Quat rotation;
        float topOpen, bottomOpen;
        BasketZone zone;
    } cases[] = {
        {{1.6f, 1, 0}, kNoRotation, 0, 1, BasketZone::Away}, {{0.8f, 2, 0}, kNoRotation, 0, 1, BasketZone::Top},
        {{1, 2, 0}, kNoRotation, 0, 1, BasketZone::Away},    {{1, 2, 0}, kNoRotation, 1, 1, BasketZone::Inside},
        {{0, 3.5f, 0}, kNoRotation, 0, 1, BasketZone::Away}, {{0.5f, 1, 0}, kNoRotation, 0, 1, BasketZone::Inside},
        {{0.7f, 1, 0}, kNoRotation, 0, 1, BasketZone::Near}, {{0.5f, 1, 0}, edgeOn, 0, 1, BasketZone::Inside},
        {{0, 1, 0.5f}, edgeOn, 0, 1, BasketZone::Near},      {{0.5f, 1, 0}, edgeOn, 0, 0, BasketZone::Away},
    };
    for (const auto& c : cases) {
        tuning.checkInTargetTopOpen = c.topOpen;
        tuning.checkInTargetBottomOpen = c.bottomOpen;
        for (bool isNewVersion : {false, true})
            EXPECT_EQ(course.CheckInTarget(c.pos, c.rotation, 0.2f, isNewVersion), c.zone) << &c - cases;
    }
}

TEST(TimeLine, GivesABoundaryToTheEarlierPhaseAndLearnsOfACutLate)
{
    CompositeFunction line;
    // The vector is the end of the motion, not its velocity: 0 to 2 in 2 s, then 10 to 13 in 3 s.
    // The jump from 2 to 10 shows which phase answered.
    line.AddFunc(std::make_unique<UniformLinearMotion>(StateData{}, Vec3(2, 0, 0), 2));
    IFunction& last = line.AddFunc(std::make_unique<UniformLinearMotion>(StateData{{{10, 0, 0}}}, Vec3(13, 0, 0), 3));
    const std::pair<float, float> cases[] = {{-1, -1}, {2, 2}, {2.5f, 10.5f}, {7, 15}};
    for (const auto& [t, x] : cases)
        EXPECT_EQ(line.GetP(t).x, x);

    // The line keeps its own total, so a phase cut from outside leaves it at 5 until resetTimeLine
    // adds up 2 + 1. The cut phase keeps its speed and ends at 11.
    last.SetTime(1);
    EXPECT_EQ(line.GetTime(), 5);
    line.resetTimeLine();
    EXPECT_EQ(line.GetTime(), 3);
    EXPECT_EQ(line.GetP(3).x, 11);
    // The line owns its phases, so last must not be used after this.
    line.RemoveLast();
    EXPECT_EQ(line.GetTime(), 2);
    line.Init({});
    EXPECT_EQ(line.GetTime(), 0);
    EXPECT_THROW(line.RemoveLast(), std::exception);
}

TEST_F(RulesTest, TheTimeLineAnswersForThePhaseThatHoldsTheTime)
{
    AddGround();
    const Shot shot{.aim = {{0, 3.33f, 0}, {0, 0, 120}}, .release = {.curl = 150, .offset = 0.8f}};
    const Trajectory roller = FunctionManager::Compute(course, ShotKind::Roller, shot);
    const IFunction& line = roller.funcs;
    EXPECT_TRUE(line.IsRoller(0) && !line.IsSkip(0) && !line.OnGround(0));
    EXPECT_EQ(Vec3(line.InitOffset(0), line.GetInitialFade(0), line.GetInitialCurl(0)), Vec3(0.8f, -30, 100));
    // This is 0.2 s before the end, with the disc on the ground. A second later lies past the end,
    // where the normal is zero instead of the last phase's.
    const float late = line.GetTime() - 0.2f;
    EXPECT_TRUE(line.OnGround(late) && !line.IsRoller(late) && line.GetInitialFade(late) == 0);
    EXPECT_EQ(line.GetNormal(late), kUp);
    EXPECT_EQ(line.GetNormal(late + 1), Vec3(0));

    const StateData offWall{{{0, 5, 0}, {20, 3, -20}}};
    EXPECT_TRUE(SimpleJump(course, {}, offWall, 0.5f).OnWall(0));
    tuning.wallOffset = 0.2f;
    EXPECT_FALSE(SimpleJump(course, {}, offWall, 0.5f).OnWall(0));
}

TEST_F(RulesTest, TheAimLineFliesTheThrowCutToFiveDecimals)
{
    AddGround();
    const Shot shot{.aim = {{0, 3.33f, 0}, {0, 0, 120}}, .release = {.curl = 33.3f, .offset = -0.2f}};
    const Trajectory thrown = FunctionManager::Compute(course, ShotKind::Normal, shot);
    const IFunction &flight = thrown.funcs, &line = *thrown.notCollisionLine;
    const auto shaped = [](const IFunction& f) {
        return Vec4(f.GetInitialCurl(0), f.GetInitialFade(0), f.InitOffset(0), f.GetcAlpha(0));
    };
    const Vec4 uncut = shaped(flight);
    // The aim line must have the throw's four shape numbers cut to five decimals. The next check
    // makes sure that the cut changed something, or this one would prove little.
    EXPECT_EQ(shaped(line), Vec4(FloatTruncation(Vec3(uncut)), FloatTruncation(uncut.w)));
    EXPECT_NE(shaped(line), uncut);
    for (float t : {0.5f, 3.0f}) {
        const Vec3 v = flight.GetV(t);
        EXPECT_THAT(line.GetP(t), IsWithin(0.001f, flight.GetP(t)));
        EXPECT_THAT(line.GetDeltaR(t, v), IsWithin(0.001f, flight.GetDeltaR(t, v)));
    }
}

TEST(GroundParams, GiveTheRollItsCoefficientsToTheBit)
{
    const std::pair<int, Vec4> cases[] = {{-1, {3.2400002f, 30, 150, 1}},
                                          {10, {16.875f, 30, 200, 1}},
                                          {11, {21.6f, 60, 8000, 30}},
                                          {7, {13.5f, 500, 100000, 1}},
                                          {9, {2.7f, 30, 150, 1}}};
    for (const auto& [type, expected] : cases) {
        const GroundParams p = GetTypeGroundParamsByGroundType(type);
        EXPECT_EQ(Vec4(p.groundDecay(), p.spinBrake(), p.frictionLimit(), p.landingDivisor()), expected) << type;
    }
}

TEST_F(RulesTest, WaterThrowsBackOnlyAFastDiscAtAModerateAngle)
{
    const auto at = [](float speed, float degrees) {
        return speed * Vec3(0, -Sin(Radians(degrees)), Cos(Radians(degrees)));
    };
    const AfterCollisionResult skipped = Meet(kWater, kUp, at(25, 30), 30);
    EXPECT_FALSE(skipped.outOfBound);
    EXPECT_EQ(skipped.funcName, FuncName::SimpleJump);
    EXPECT_EQ(skipped.code, kHitWater);
    EXPECT_THAT(skipped.state.v, IsNear(at(22.5f, -30) * (0.6f * 0.85f * 0.6f)));

    // Each row spoils one number of the throw above, which is 25 fast at 30 degrees with a tilt of
    // 30: too slow, too steep, too flat, tipped too far, tipped too little.
    const float sinking[][3] = {{20, 30, 30}, {25, 50, 30}, {25, 5, 30}, {25, 30, 50}, {25, 30, 5}};
    for (const auto& [speed, incidence, tilt] : sinking)
        EXPECT_TRUE(Meet(kWater, kUp, at(speed, incidence), tilt).outOfBound);
}

TEST_F(RulesTest, LeavesTrunksAndWallsEachTakeTheirShare)
{
    const Vec3 back = -kForward;
    EXPECT_THAT(Meet(kLeaf, back, {0, 0, 10}, 0).state.v, IsNear(Vec3(0, 0, 2.7f)));
    EXPECT_THAT(Meet(kTrunk, back, {0, 0, 10}, 0).state.v, IsNear(Vec3(0, 0, -9 * 0.65f)));
    EXPECT_THAT(Meet(kTrunk, back, {0, 0, 30}, 0).state.v, IsNear(Vec3(0, 0, -27 * 0.65f * 0.6f)));

    // Fast along the wall and slow into it: the disc is thrown back at 20, twice the speed it came
    // in with, and lifted. Either trait below turns this off by itself and leaves the plain 0.9 *
    // 0.65.
    const Vec3 glancing(30, 0, 10);
    const AfterCollisionResult comesBack = Meet(kWall, back, glancing, 0);
    EXPECT_THAT(comesBack.state.v, IsNear(Vec3(27, 3.125f, -20)));
    EXPECT_NE(comesBack.wallTheta, 0);
    for (PhaseTraits traits : {PhaseTraits{.initOffset = 0.2f}, PhaseTraits{.drawLine = true}})
        EXPECT_THAT(Meet(kWall, back, glancing, 0, traits).state.v, IsNear(Vec3(27, 0, -9 * 0.65f)));
}

TEST(Roll, GoesFarthestOnTheFairwayAndEndsFlatAndStill)
{
    float previous = INFINITY;
    for (float ground : {kFairway, 0.2001f, kSand}) {
        TestCourse test;
        test.AddGround(ground);
        const Smooth roll(test.course, {}, {{{0, 1, 0}, {0, 0, 9}, GetRotation(kForward, 0.5f)}}, 0, 0);
        // Asked just past its end, the roll must give its final state: a speed of exactly 0 and a
        // level disc.
        const float end = roll.GetTime() + 0.0001f;
        EXPECT_LT(roll.GetP(end).z, previous) << ground;
        EXPECT_NEAR(roll.GetP(end).y, 0.04f, 0.03f);
        EXPECT_EQ(roll.GetV(end), Vec3(0));
        EXPECT_THAT(DiscAxis(roll.GetR(end, {})), IsWithin(0.01f, kUp));
        previous = roll.GetP(end).z;
    }
}

TEST_F(RulesTest, ADiscOnItsEdgeSettlesInSixSteps)
{
    AddGround();
    const Smooth fall(course, {}, {{{0, 1, 0}, {}, GetRotation(kForward, kHalfPi)}}, 1, 0, Smooth::Model::SettleAtOnce);
    EXPECT_FLOAT_EQ(fall.GetTime(), 6 * 0.08f);
    EXPECT_NEAR(Abs(DiscAxis(fall.GetR(1, {})).y), 1, 0.0001f);
}

TEST(Roll, UnevenGroundIsNoSteeperThanItsLimit)
{
    const auto slope = [](float seed) {
        return TiltBetween(ChangeSmoothGroundNormal(kUp, kRight, seed, 1), kUp) * kRadiansToDegrees;
    };
    // The seed acts as the slope in degrees up to a limit of 7: 3 gives 3, but 20 gives 7.
    EXPECT_EQ(slope(0), 0);
    EXPECT_NEAR(slope(3), 3, 0.02f);
    EXPECT_NEAR(slope(20), 7, 0.02f);
}

} // namespace
} // namespace dischost
