/*
 * Checks tweens by the values and callbacks they produce in frames of a quarter second. The
 * fixture's ramp is linear and lasts two frames, so values can be compared exactly, and a string
 * collects the callbacks in order. The tests cover easing curves, loops, delays, callbacks that
 * interfere with their own tween, time scale and tweens bound to a transform.
 */
#include "engine/base/Error.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace dischost {
namespace {

struct TweenTest : EngineTest {
    /// From 0 to 4 in half a second, which is two frames.
    std::shared_ptr<Tween> Ramp()
    {
        auto tween = Tweens::Value([this](float value) { values.push_back(value); }, 0.0f, 4.0f, 0.5f);
        tween->SetEase(Ease::Linear);
        return tween;
    }

    void Frames(int count)
    {
        while (count--) {
            // The world steps first because Update is given no time of its own and must find this
            // frame's already set.
            Global<World>().Step(0.25);
            Tweens::Update();
        }
    }

    std::vector<float> values;
    std::string calls;
};

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutAJump)
{
    // Walks the enum's own table, so a curve added to it is covered too. With 10000 steps, a
    // change of 0.02 within one step counts as a jump.
    for (const auto& [name, value] : EnumTableOf(Ease{}).entries()) {
        float last = 0;
        for (int i = 0; i <= 10000; ++i) {
            const float now = Eased(Ease(value), i / 10000.0f);
            ASSERT_NEAR(now, last, 0.02f) << name << " at " << i;
            last = now;
        }
        EXPECT_EQ(last, 1) << name;
    }
    // OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InOutCubic 4 * 0.25^3 = 0.0625. OutBack overshoots
    // its goal on the way, and OutBounce first touches it at 1 / 2.75.
    EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_GT(Eased(Ease::OutBack, 0.7f), 1);
    EXPECT_NEAR(Eased(Ease::OutBounce, 1 / 2.75f), 1, 1e-5f);
}

TEST_F(TweenTest, LoopsOfEachType)
{
    // On the border between two passes Restart already shows the start of the next one, hence 2,
    // 0, 2, 4. The endless tween is still alive afterwards, so its case has to come last.
    const struct {
        int count;
        LoopType type;
        std::vector<float> values;
    } cases[] = {
        {0, LoopType::Restart, {2, 4}},
        {2, LoopType::Restart, {2, 0, 2, 4}},
        {2, LoopType::BackAndForth, {2, 4, 2, 0}},
        {2, LoopType::Incremental, {2, 4, 6, 8}},
        {-1, LoopType::BackAndForth, {2, 4, 2, 0, 2, 4}},
    };
    for (const auto& c : cases) {
        values.clear();
        // The returned pointer is dropped here, so Tweens itself must keep the tween alive.
        Ramp()->SetLoops(c.count, c.type);
        Frames(6);
        EXPECT_EQ(values, c.values) << c.count << " " << NameOf(c.type);
        EXPECT_EQ(Tweens::AliveCount(), c.count < 0);
    }
}

TEST_F(TweenTest, CallbacksComeInOrderAfterTheDelay)
{
    const auto note = [this](char c) { return [this, c] { calls += c; }; };
    // With a delay of 0.375 the second frame is 0.125 into the ramp, which gives 4 * 0.125 / 0.5 =
    // 1. The next gives 3 and the fourth reaches the end, where loop, complete and kill follow the
    // last update.
    Ramp()->SetDelay(0.375f).OnStart(note('s')).OnUpdate(note('u')).OnLoop(note('l')).OnComplete(note('c')).OnKill(
        note('k'));
    Frames(5);
    EXPECT_EQ(calls, "suuulck");
    EXPECT_THAT(values, ElementsAre(1, 3, 4));
}

TEST_F(TweenTest, CallbacksMayRestartCompleteKillOrThrow)
{
    const auto again = Ramp();
    // The first completion leaves calls at c and restarts the ramp. The second makes it cc and
    // kills all tweens from inside the update.
    again->OnComplete([&] { (calls += 'c') == "c" ? again->Restart() : Tweens::KillAll(); });
    Frames(6);
    EXPECT_THAT(values, ElementsAre(2, 4, 2, 4));

    const auto hasty = Ramp();
    // Completes the tween from its own update callback, and the completion must still be reported
    // just once.
    hasty->OnUpdate([&] { hasty->Complete(); }).OnComplete([this] { calls += 'h'; });
    Ramp()->OnUpdate([] { Fail("broken"); });
    Frames(3);
    EXPECT_EQ(calls, "cch");
    EXPECT_EQ(log.TakeErrors(), "broken\n");
    EXPECT_EQ(Tweens::AliveCount(), 0);
}

TEST_F(TweenTest, AKeptTweenPlaysBackAndOnlyAnUnscaledOneIgnoresTheTimeScale)
{
    Global<Clock>().SetTimeScale(0);
    const auto frozen = Tweens::After(0.1f, [] { ADD_FAILURE(); });
    const auto tween = Ramp();
    tween->SetAutoKill(false).SetUnscaled(true);
    Frames(3);
    tween->PlayBackwards();
    Frames(3);
    // Six frames give only four values, because a finished tween that is kept alive sends nothing
    // more until it is played again.
    EXPECT_THAT(values, ElementsAre(2, 4, 2, 0));
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_TRUE(frozen->IsPlaying());
}

TEST_F(TweenTest, TransformTweensStartFromWhereItIsAndEndWithIt)
{
    Transform& transform = SceneObject::Create("coin").transform();
    transform.SetLocalEulerAngles({0, 350, 0});
    Tweens::Move(transform, {10, 0, 0}, 0.5f)->SetEase(Ease::Linear);
    Tweens::Rotate(transform, {0, 10, 0}, 0.5f)->SetEase(Ease::Linear);
    // Moved after the tweens were made. The start is read when the tween begins, so halfway it
    // stands at 2 + (10 - 2) / 2 = 6.
    transform.SetPosition({2, 0, 0});
    Frames(1);
    EXPECT_THAT(transform.position(), IsNear(Vec3(6, 0, 0)));
    // From 350 to 10 degrees the short way is 20 degrees, so halfway it faces forward. Plain
    // interpolation of the numbers would give 180 and face back.
    EXPECT_THAT(transform.forward(), IsNear(kForward));
    // With true the tweens jump to their end before they go, and the result counts both.
    EXPECT_EQ(Tweens::Kill(transform, true), 2);
    EXPECT_EQ(transform.position(), Vec3(10, 0, 0));

    Tweens::Scale(transform, Vec3(2), 1)->OnComplete([] { ADD_FAILURE(); });
    // The scaling would take four frames. Its object is gone before the first, so the tween must
    // end without reporting completion.
    transform.sceneObject().DestroyNow();
    Frames(5);
    EXPECT_EQ(Tweens::AliveCount(), 0);
}

} // namespace
} // namespace dischost
