/*
 * Tests the queue of deferred actions and the state machine that GameManager updates. The queue
 * tests look at order, failure and threads. The others run frames of a fixed length against
 * recorder states and compare the noted calls as one string, in which "update1:0.25" means state 1
 * at 0.25 seconds of its own time. Restart requests are checked with the same GameManager.
 */
#include "core/GameManager.h"
#include "engine/base/Error.h"
#include "support/EngineTest.h"

namespace dischost {
namespace {

using enum StateType;

TEST(ActionQueue, RunsWhatActionsAddAndKeepsWhatFollowsAFailure)
{
    // The failing action ends the first Drain after "a", with c and the newly added d still
    // waiting. The second Drain then runs c, d and e, and also f, which c adds on the way.
    ActionQueue queue;
    std::string ran;
    queue.Add([&] {
        ran += "a";
        queue.Add([&] { ran += "d"; });
    });
    queue.Add(nullptr);
    queue.Add([] { Fail("broken"); });
    queue.Add([&] {
        ran += "c";
        queue.Add([&] { ran += "f"; });
    });

    EXPECT_EQ(ErrorOf([&] { queue.Drain(); }), "broken");
    EXPECT_EQ(ran, "a");
    queue.Add([&] { ran += "e"; });
    queue.Drain();
    EXPECT_EQ(ran, "acdef");
}

TEST(ActionQueue, AnActionMayJoinAThreadThatAddsOne)
{
    ActionQueue queue;
    bool ran = false;
    // Drain must not hold the queue's lock while an action runs, or the thread could not add, and
    // join would wait forever. What another thread adds waits for the next Drain.
    queue.Add([&] { std::thread([&] { queue.Add([&] { ran = true; }); }).join(); });
    queue.Drain();
    EXPECT_FALSE(ran);
    queue.Drain();
    EXPECT_TRUE(ran);
}

TEST(ActionQueue, KeepsTheOrderOfEachThread)
{
    constexpr int kCount = 5000;
    ActionQueue queue;
    // One counter per producer. The actions run inside Drain on this thread, so the counters need
    // no lock. The threads are declared last and thus joined before the queue and counters go.
    std::array<int, 3> next{};
    std::vector<std::jthread> producers;
    for (int& expected : next)
        producers.emplace_back([&queue, &expected] {
            for (int i = 0; i < kCount; ++i)
                queue.Add([&expected, i] { EXPECT_EQ(expected++, i); });
        });
    EXPECT_TRUE(WaitUntil([&] {
        queue.Drain();
        return next == std::array{kCount, kCount, kCount};
    }));
}

struct MainLoop : EngineTest {
    // Stands in for every real state and notes its calls in the test's string, with the number of
    // its state type and the time it was given.
    struct Recorder : StateBase {
        MainLoop& test;
        explicit Recorder(MainLoop& owner) : StateBase("Recorder"), test(owner) {}

        void Note(std::string_view call, float time) const
        {
            test.calls += fmt::format("{}{}:{} ", call, static_cast<int>(stateConfigure.stateType), time);
        }
        void StateEnter(const StateArguments&) override { Note("enter", 0); }
        void StateUpdate(float time) override { Note("update", time); }
        void StateFixedUpdate(float time) override { Note("fixed", time); }
        void StateEnd(float time) override
        {
            // The hook runs before the note, so "end" is still written when the hook has dropped
            // the machine.
            if (test.onEnd)
                test.onEnd();
            Note("end", time);
        }
    };

    MainLoop()
    {
        Global<StateFactory>().CreateState = [this](StateType type) {
            return type == NONE ? nullptr : std::make_shared<Recorder>(*this);
        };
        // The launcher is configured twice, and the later entry with true must not replace the
        // first. Being first in the list, it is also the state the game starts in.
        game.Init({{GAME_STATE_LAUNCHER}, {GAME_STATE_LUA_STATE}, {GAME_STATE_LAUNCHER, true}, {NONE}});
    }

    /// Runs frames of a quarter of a second, and gives the calls since the last time.
    std::string Calls(int frames = 0)
    {
        for (int i = 0; i < frames; ++i) {
            Global<Clock>().Advance(0.25);
            game.Update();
        }
        // Taking the string empties it, so a call with no frames collects or discards what has
        // happened so far.
        return std::exchange(calls, {});
    }

    StateMachine& machine() const { return *game.stateMachine; }

    GameManager& game = GameManager::Instance();
    std::string calls;
    Action onEnd;
};

TEST_F(MainLoop, ChangesOnlyToAnotherConfiguredState)
{
    // The first frame already has the launcher entered. A change to the current state or to one
    // that is not configured does nothing, while a forced change ends and enters the same state
    // again.
    EXPECT_EQ(Calls(1), "enter1:0 update1:0.25 ");
    EXPECT_FALSE(machine().GetCurrentState()->stateConfigure.enableLua);
    machine().ChangeState(GAME_STATE_LAUNCHER);
    machine().ChangeState(GAME_STATE_HOT_UPDATE);
    EXPECT_EQ(Calls(), "");
    machine().ForceChangeState(GAME_STATE_LAUNCHER);
    EXPECT_EQ(Calls(1), "end1:0.25 enter1:0 update1:0.25 ");
    machine().ChangeState(NONE);
    EXPECT_EQ(Calls(1), "end1:0.25 ");

    // The change takes effect at once, as "enter2:0" shows. Destroy then leaves no current state,
    // and the machine ignores later changes.
    machine().ChangeState(GAME_STATE_LUA_STATE);
    machine().Destroy();
    machine().ChangeState(GAME_STATE_LAUNCHER);
    EXPECT_EQ(Calls(1), "enter2:0 ");
    EXPECT_EQ(machine().currentStateType, NONE);
}

TEST_F(MainLoop, PausesAndInterruptionsDoNotCountAsStateTime)
{
    Calls(2);
    machine().Pause();
    EXPECT_EQ(Calls(2), "");
    // A second Pause must not restart the measuring. Four frames have passed, so the fixed update,
    // which still runs, gets 1. Resume takes off the paused half second, and the next frame gives
    // 0.5 + 0.25 = 0.75.
    machine().Pause();
    game.FixedUpdate();
    machine().Resume();
    EXPECT_EQ(Calls(1), "fixed1:1 update1:0.75 ");

    // Breaking does not end the launcher. Its time stands still at 0.75 while state 2 runs, so the
    // first frame after resuming gives 1, and the second resume finds nothing to do.
    machine().BreakState(GAME_STATE_LUA_STATE);
    EXPECT_EQ(Calls(2), "enter2:0 update2:0.25 update2:0.5 ");
    machine().ResumeToBrokenState();
    machine().ResumeToBrokenState();
    EXPECT_EQ(Calls(1), "end2:0.5 update1:1 ");

    // Back in the interrupted state by another way, resuming only forgets the interruption.
    machine().BreakState(GAME_STATE_LUA_STATE);
    machine().ChangeState(GAME_STATE_LAUNCHER);
    // Discards the calls of the way back, so that the last check sees the frame after the resume
    // alone.
    Calls();
    machine().ResumeToBrokenState();
    EXPECT_EQ(Calls(1), "update1:0.25 ");
}

TEST_F(MainLoop, AStateMayDestroyAndDropItsMachine)
{
    // The machine is destroyed and released in the middle of its own ChangeState. State 2 must
    // then not be entered, and the game's Update must cope with having no machine.
    onEnd = [this] { std::exchange(game.stateMachine, nullptr)->Destroy(); };
    machine().ChangeState(GAME_STATE_LUA_STATE);
    EXPECT_EQ(Calls(1), "enter1:0 end1:0 ");
}

TEST_F(MainLoop, WaitingRestartRequestsMakeOne)
{
    using enum RestartKind;
    std::vector<RestartKind> restarts;
    game.restart = [&](RestartKind kind) { restarts.push_back(kind); };
    // Requests are held until Update and become one restart. CleanCache wins although KeepContent
    // was asked for last, and the next request starts afresh.
    for (const RestartKind kind : {KeepContent, CleanCache, KeepContent})
        game.RequestRestart(kind);
    EXPECT_THAT(restarts, ElementsAre());
    game.Update();
    game.RequestRestart(KeepContent);
    game.Update();
    EXPECT_THAT(restarts, ElementsAre(CleanCache, KeepContent));
}

} // namespace
} // namespace dischost
