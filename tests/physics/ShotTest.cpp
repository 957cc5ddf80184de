/*
 * Throws whole shots over a course and checks what is told of them afterwards: samples, hit times,
 * hit codes and flags. The fixture lays the ground, and a test then adds obstacles or moves the
 * basket before it throws, since the throw computes the shot and the getters tell its results. The
 * same shots object is often thrown with again, so each throw has to replace the results of the
 * last.
 */
#include "physics/support/HillyCourse.h"
#include "support/Expect.h"

#include <map>

namespace dischost {
namespace {

using namespace DiscPhy;
using testing::Contains;
using testing::FloatNear;
using testing::IsEmpty;

Shot Drive(float offset = 0)
{
    return {.aim = {{0, 3.33f, 0}, {0, 0, 120}}, .release = {.offset = offset}};
}

Shot Putt()
{
    return {.aim = {{0, 1.5f, 0}, {0, 0, 20}}};
}

struct ShotTest : testing::Test, TestCourse {
    ShotTest() { AddGround(); }

    // Needs samples: after a failed or forgotten shot there are none, and back() would be
    // undefined.
    Vec3 End() const { return shots.GetPosArr().points.back(); }
    // The first code belongs to the release, so the first hit is at index 1, in step with
    // GetHitTimeArr.
    const std::vector<int>& codes() const { return shots.GetHitLayerArr(); }
};

TEST_F(ShotTest, AgreesWithTheReferenceFlights)
{
    const struct {
        ShotKind kind;
        Shot shot;
        float time;
        Vec3 end;
        std::vector<int> codes;
    } cases[] = {
        {ShotKind::Normal, Drive(), 9.3679f, {-42.4701f, 0.0582f, 126.4701f}, {0, 4, 4, 4}},
        {ShotKind::Putt, Putt(), 0.9f, {0, 1.4593f, 19.5043f}, {0, 5}},
        {ShotKind::Roller, Drive(0.8f), 7.6373f, {8.2416f, 0.0578f, 171.4769f}, {0, 4, 4, 4, 4}},
        {ShotKind::Skip, Drive(0.8f), 3.2497f, {-1.1799f, 0.0636f, 141.7024f}, {0, 4, 4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        course.targetPos = c.kind == ShotKind::Putt ? Vec3(0, 0, 20) : Vec3(500, 0, 500);
        shots.Throw(c.kind, c.shot);
        EXPECT_NEAR(shots.GetTime(), c.time, 0.01f);
        EXPECT_THAT(End(), IsWithin(0.02f, c.end));
        EXPECT_EQ(codes(), c.codes);
        EXPECT_THAT(shots.GetPos(0), IsNear(c.shot.aim.startPos));
        EXPECT_THAT(shots.GetPos(1), IsNear(End()));
        EXPECT_THAT(shots.GetOnGroundArr({0, 1}), ElementsAre(false, c.kind != ShotKind::Putt));
        EXPECT_EQ(shots.GetPosArr().hitTarget, c.kind == ShotKind::Putt);
        EXPECT_THAT(shots.GetNoCollisionPosArr(), IsEmpty());
    }
}

TEST_F(ShotTest, AThrowComesDownWhereOffsetAndWindTakeIt)
{
    // An offset of 0.35 moves the landing by 33.6 to its side at full range, while 0.8 brings the
    // disc down at 24.94 already. A head wind of 10 takes 7.2 off the range.
    const struct {
        float offset;
        Vec2 wind;
        int windSwitch;
        Vec2 landing;
    } cases[] = {
        {0, {}, 0, {0, 120}},
        {-0.35f, {}, 0, {-33.6f, 120}},
        {0.35f, {}, 0, {33.6f, 120}},
        {-0.8f, {}, 0, {-14.4f, 24.94f}},
        {-0.9f, {}, 0, {-35.95f, 24.94f}},
        {0, {10, 0}, 1, {12, 120}},
        {0, {0, -10}, 0, {0, 112.8f}},
    };
    for (const auto& c : cases) {
        Shot shot = Drive(c.offset);
        shot.aim.wind = c.wind;
        shot.disc.windSwitch = c.windSwitch;
        shots.AirNormal(shot);
        // GetPos takes a fraction of the whole shot, so the time of the first hit is divided by
        // the total.
        const Vec3 landing = shots.GetPos(shots.GetHitTimeArr().at(1) / shots.GetTime());
        EXPECT_THAT(XZ(landing), IsWithin(1.5f, c.landing)) << c.offset;
    }
}

TEST_F(ShotTest, ObstaclesStopTheDiscAndLeaveTheAimLineGoingOn)
{
    // The bounciness doubles as a ground tag: the same wall stops the disc as a wall with kBark,
    // but counts as landed on with kFairway. Only then does the aim line hit at the very time of
    // the disc.
    const struct {
        int layer;
        float bounciness;
        int code;
        bool trunk, leaf, landing;
    } cases[] = {
        {kTrunk, kBark, kHitObstacle, true, false, false},
        {kWall, kBark, kHitWall, true, false, false},
        {kWall, kFairway, kHitGround, false, false, true},
        {kLeaf, kBark, kHitNothing, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        // The sizes are halves, so the obstacle is 400 wide and 100 high and the disc cannot miss
        // it. It is removed below so that the next throw meets its own obstacle alone.
        const ColliderId obstacle = world.Add(OrientedBox{{0, 0, 60}, {200, 50, 1}}, c.layer, c.bounciness);
        shots.AirNormal(Drive());
        EXPECT_EQ(codes().at(1), c.code);
        EXPECT_EQ(shots.GetHitTrunk(), c.trunk);
        EXPECT_EQ(shots.GetHitLeaf(), c.leaf);
        EXPECT_EQ(shots.GetLineHitTimeArr().at(0) == shots.GetHitTimeArr().at(1), c.landing);
        EXPECT_EQ(End().z > 60, c.leaf);
        ASSERT_THAT(shots.GetNoCollisionPosArr(), Not(IsEmpty()));
        EXPECT_THAT(shots.GetNoCollisionPosArr().back(), IsWithin(4, Vec3(0, 0, 120)));
        world.Remove(obstacle);
    }
}

TEST_F(ShotTest, AThrowSinksInWaterButASkipDoesNot)
{
    // The box is 0.4 high about 0, so the water stands at 0.2. Sinking adds no code of its own,
    // which leaves just the release in the list.
    AddBox(kWater, {0, 0, 0}, {600, 0.4f, 600}, 0);
    shots.AirNormal(Drive());
    EXPECT_THAT(codes(), ElementsAre(0));
    EXPECT_LT(End().y, 0);
    EXPECT_EQ(shots.GetLineHitTimeArr().size(), 1u);

    shots.AirSkip(Drive(0.8f));
    EXPECT_THAT(codes(), ElementsAre(kHitNothing, kHitObstacle, kHitWater, kHitWater, kHitWater));
    EXPECT_GT(End().z, 100);
}

TEST_F(ShotTest, APuttIntoTheBasketMeasuresItsLastPhase)
{
    course.targetPos = {0, 0, 20};
    shots.AirPush(Putt());
    EXPECT_THAT(codes(), ElementsAre(kHitNothing, kHitBasketTop));
    EXPECT_EQ(shots.GetHitTargetLastSegCollideLength(), 0);

    // Raised and moved back by 0.6, the basket takes the disc inside instead of on its top, and
    // the last phase now has a length: about 20 up to the basket.
    course.targetPos = {0, 0.6f, 20.6f};
    shots.AirPush(Putt());
    EXPECT_THAT(codes(), ElementsAre(kHitNothing, kHitBasketInside));
    EXPECT_THAT(shots.GetHitTargetLastSegCollideLength(), FloatNear(20, 1));
    EXPECT_GT(shots.GetHitTargetLastSegNoCollideLength(), 200);
    EXPECT_GT(shots.GetHitTargetLastSegTime(), 10);
}

TEST_F(ShotTest, ALuckyDunkBendsANearMissToTheBasket)
{
    Shot shot = Drive();
    shots.AirNormal(shot);
    const std::size_t plainCount = shots.GetPosArr().points.size();
    const Vec3 pass = shots.GetPosArr().points[20];
    const Vec3 across = Unit(Cross(shots.GetVArr()[20], kUp));
    // The basket is put 2.6 below sample 20 and 1 to the side, near enough for a dunk but not for
    // a hit.
    course.targetPos = pass - kUp * 2.6f + across * 1.0f;

    shots.AirNormal(shot);
    EXPECT_FALSE(shots.GetPosArr().hitTarget);
    const float undunked = shots.GetTime();
    shot.luckyDunk = true;
    shots.AirNormal(shot);
    ASSERT_TRUE(shots.GetHasLuckyDunkWork());
    EXPECT_TRUE(shots.GetPosArr().hitTarget);
    // Samples 0 to 20 remain: the bent shot ends where the plain one passed the basket, at about 2
    // s.
    EXPECT_EQ(shots.GetPosArr().points.size(), 21u);
    EXPECT_THAT(shots.GetTime(), FloatNear(2, 0.03f));
    // So small a turn is measured coarsely in single precision.
    const float halfWidth = 0.4f * Abs(DiscAxis(shots.GetRotation(1)).y);
    EXPECT_NEAR(Length(XZ(shots.GetPos(1) - course.targetPos)), 0.7f + halfWidth, 0.03f);
    // Forgotten, the shot still tells the length of its whole time line, however often it is forgotten.
    shots.Reuse();
    shots.Reuse();
    EXPECT_EQ(shots.GetTime(), undunked);
    EXPECT_THAT(shots.GetPosArr().points, IsEmpty());

    shot.drawLine = true;
    shots.AirNormal(shot);
    EXPECT_THAT(codes(), Not(Contains(kHitBasketTop)));

    shot.drawLine = false;
    // With the basket far away the path keeps its plain number of samples, yet the codes still end
    // in kHitBasketTop. Ask GetHasLuckyDunkWork, not the codes, whether a dunk took place.
    course.targetPos = {500, 0, 500};
    shots.AirNormal(shot);
    EXPECT_FALSE(shots.GetHasLuckyDunkWork());
    EXPECT_THAT(codes(), ElementsAre(0, 4, 4, 4, kHitBasketTop));
    EXPECT_EQ(shots.GetPosArr().points.size(), plainCount);
}

TEST_F(ShotTest, APassAtTheStartIsNoDunk)
{
    // Near the origin a float tells the pass from the start, by a millionth of a metre.
    for (float at : {100.0f, 0.0f, 1.234567f}) {
        // The basket is 1 beside and 2.63 below the release, much like the near miss above, so it
        // is the place at the start that rules the dunk out.
        course.targetPos = {at + 1, 0.7f, at};
        shots.AirNormal({.aim = {{at, 3.33f, at}, {at, 0, at + 120}}, .luckyDunk = true});
        EXPECT_FALSE(shots.GetHasLuckyDunkWork()) << at;
        EXPECT_NEAR(End().z, at + 126, 1) << at;
    }
}

TEST(EndlessShots, ARollIsTakenUpOnlySoOftenAndBouncesAreCounted)
{
    TestCourse belt;
    belt.AddBox(kTerrain, {0, -1, 0}, {1e6f, 2, 1e6f}, kFairway);
    // With this, no spin counts as slow enough to settle or to rest.
    belt.constants.inSlowDownW = NAN;
    belt.shots.AirNormal(Drive());
    // One code is the release; the other 29 are the times the roll is taken up before it is made
    // to end.
    EXPECT_EQ(std::ranges::count(belt.shots.GetHitLayerArr(), kHitNothing), 1 + 29);

    TestCourse thicket;
    // Leaves let the disc through and there is no ground below, so the 1100 layers start phase
    // after phase until the limit of 1000 is passed.
    for (int i = 0; i < 1100; ++i)
        thicket.AddBox(kLeaf, {0, -3.0f * static_cast<float>(i), 0}, {900, 0.1f, 900}, kBark);
    EXPECT_THAT(ErrorOf([&] { thicket.shots.AirNormal(Drive()); }), HasSubstr("1000 phases"));
}

TEST_F(ShotTest, AShotThatCannotBeComputedSaysWhyAndLeavesNothing)
{
    const struct {
        ShotKind kind;
        void (*spoil)(Shot&);
        const char* reason;
    } cases[] = {
        {ShotKind::Normal, [](Shot& s) { s.release.fade = 0; }, "fade is 0"},
        {ShotKind::Roller, [](Shot& s) { s.release.fade = 0; }, "fade is 0"},
        {ShotKind::Normal, [](Shot& s) { s.release.fade = 94.8683f; }, "square to its path"},
        {ShotKind::Normal, [](Shot& s) { s.aim.anchorPos = s.aim.startPos; }, "its own release point"},
        {ShotKind::Skip, [](Shot& s) { s.aim.anchorPos = s.aim.startPos; }, "its own release point"},
        {ShotKind::Putt, [](Shot& s) { s.putt.drawPower = 0; }, "drawPower is 0"},
        {ShotKind::Roller, [](Shot& s) { s.disc.maxPower = 0, s.aim.wind.x = 3; }, "maxPower is 0"},
        {ShotKind::Putt, [](Shot& s) { s.aim.startPos.y = NAN; }, "not a number"},
        {ShotKind::Skip, [](Shot& s) { s.aim.anchorPos.z = 1e12f; }, "100000 samples"},
        {ShotKind::Normal, [](Shot& s) { s.versionCode = "2.x.1"; }, "2.x.1"},
    };
    for (const auto& c : cases) {
        // A good shot goes first, so that the empty results below show that the failed one cleared
        // it.
        shots.AirNormal(Drive());
        Shot shot = Drive();
        c.spoil(shot);
        EXPECT_THAT(ErrorOf([&] { shots.Throw(c.kind, shot); }), HasSubstr(c.reason));
        EXPECT_THAT(shots.GetPosArr().points, IsEmpty());
        EXPECT_EQ(shots.GetTime(), 0);
        EXPECT_THAT(ErrorOf([&] { shots.GetPos(0.5f); }), HasSubstr("no shot"));
    }
    EXPECT_THAT(ErrorOf([&] { PhyDataManager(course).AirNormal(Drive()); }), HasSubstr("Init"));

    // A disc as wide as the course would take minutes: each of its sweeps meets every triangle.
    for (float radius : {-10.01f, 1e7f, NAN}) {
        shots.AirNormal(Drive());
        constants.radius = radius;
        EXPECT_THAT(ErrorOf([&] { shots.AirSkip(Drive(0.8f)); }), HasSubstr("PhyConst.radius")) << radius;
        EXPECT_THAT(shots.GetPosArr().points, IsEmpty());
        // Put back, or the good shot at the start of the next turn would fail as well.
        constants.radius = 0.4f;
    }
    constants.radius = -10;
    EXPECT_NO_THROW(shots.AirSkip(Drive(0.8f)));
}

TEST_F(ShotTest, ARollerWithoutAnOffsetTakesTheIdealOne)
{
    // NAN stands for an offset not given; the roller must then end where one of -0.8 does.
    shots.AirRoller(Drive(-0.8f));
    const Vec3 ideal = End();
    shots.AirRoller(Drive(NAN));
    EXPECT_THAT(End(), IsWithin(0.01f, ideal));
}

TEST(SeededShots, ReachEveryOutcomeInFewPhasesWhateverTheOrderOfTheColliders)
{
    const HillyCourse hills;
    TestCourse course, reversed;
    hills.AddTo(course);
    // AddTo also sets the basket, which the reversed course has to be given by hand.
    reversed.course.targetPos = course.course.targetPos;
    for (auto piece = hills.pieces().rbegin(); piece != hills.pieces().rend(); ++piece)
        reversed.world.Add(piece->shape, piece->layer, piece->bounciness);

    Dice dice(2);
    std::map<int, int> codes;
    int dunks = 0, leaves = 0, lengthy = 0;
    for (int i = 0; i < 2000; ++i) {
        const auto [kind, shot] = hills.NextShot(dice);
        course.shots.Throw(kind, shot);
        reversed.shots.Throw(kind, shot);
        // The samples must be exactly equal, so a tie between colliders may not be settled by the
        // order they were added in.
        ASSERT_EQ(course.shots.GetPosArr().points, reversed.shots.GetPosArr().points) << i;
        for (int code : course.shots.GetHitLayerArr())
            ++codes[code];
        dunks += course.shots.GetHasLuckyDunkWork();
        leaves += course.shots.GetHitLeaf();
        lengthy += course.shots.GetHitTimeArr().size() > 20;
    }
    EXPECT_EQ(codes.size(), 7u) << testing::PrintToString(codes);
    EXPECT_GT(dunks, 0);
    EXPECT_GT(leaves, 0);
    EXPECT_LT(lengthy, 10);
}

} // namespace
} // namespace dischost
