/*
 * Runs coroutine tasks over simulated frames and records their progress as a string of marks. The
 * Frames helper drives the clock and both resume points of the scheduler, while the tasks add
 * letters as they go on or unwind, so one comparison shows what ran, in which frame and in what
 * order.
 */
#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/TaskGroup.h"
#include "support/EngineTest.h"

namespace dischost {
namespace {

struct Tasks : EngineTest {
    // In the trace, | opens a frame and the dot separates the normal resume from the one at the
    // end of the frame. The clock moves first, so waits for time see the new frame.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Global<Clock>().Advance(0.25);
            trace += "|";
            Global<Scheduler>().Resume();
            trace += ".";
            Global<Scheduler>().ResumeAtFrameEnd();
        }
    }

    Task EveryWait()
    {
        trace += "a";
        co_await NextFrame{};
        trace += "b";
        co_await EndOfFrame{};
        trace += "c";
        co_await Seconds{0.25};
        trace += "d";
        co_await RealSeconds{0.25};
        trace += "e";
    }

    Task Follow(TaskHandle other)
    {
        co_await other;
        trace += "f";
    }

    // The function is taken by value because the coroutine still needs it after the caller's
    // expression has ended. The first wait also lets Start return before inside runs, so a handle
    // assigned from it is set by then.
    Task Guarded(const char* name, std::function<void()> inside)
    {
        const ScopeExit unwound([&] { trace += name; });
        co_await NextFrame{};
        inside();
        co_await NextFrame{};
        trace += "end";
    }

    Task Outer(std::function<void()> inside)
    {
        const ScopeExit unwound([&] { trace += "O"; });
        // Declared after the guard, so when Outer is destroyed early the inner task unwinds first
        // and the trace reads IO.
        Task inner = Guarded("I", inside);
        co_await inner;
        trace += "after";
    }

    // Declared before the group and so destroyed after it, because tasks that unwind with the
    // group still write here.
    std::string trace;
    std::unique_ptr<TaskGroup> group = std::make_unique<TaskGroup>();
};

TEST_F(Tasks, WaitForFramesTimeAndOneAnother)
{
    Global<Clock>().SetTimeScale(0.5f);
    const TaskHandle first = group->Start(EveryWait());
    group->Start(Follow(first));
    Frames(4);
    // At half speed a frame adds 0.125 scaled seconds, so Seconds{0.25} takes two frames and d
    // appears in the third. RealSeconds ignores the scale and needs one, and the follower goes on
    // in the same frame as e.
    EXPECT_EQ(trace, "a|b.c|.|d.|ef.");
    EXPECT_TRUE(first.IsDone());
}

TEST_F(Tasks, UnwindHoweverTheyEnd)
{
    TaskHandle handle;
    // Each task is ended by finishing, from outside between two frames, or from within its own
    // running code. In the last three cases IO must come before the dot of the same frame, and end
    // must not appear.
    const struct {
        std::function<void()> inside, outside;
        const char* trace;
    } cases[] = {
        {[] {}, [] {}, "|.|endIafterO."},
        {[] {}, [&] { handle.Stop(); }, "|.IO|."},
        {[] {}, [&] { group->StopAll(); }, "|.IO|."},
        {[&] { handle.Stop(); }, [] {}, "|IO.|."},
        {[&] { group = std::make_unique<TaskGroup>(); }, [] {}, "|IO.|."},
        {[] { Fail("broken"); }, [] {}, "|IO.|."},
    };
    for (const auto& c : cases) {
        trace.clear();
        handle = group->Start(Outer(c.inside));
        Frames(1);
        c.outside();
        Frames(1);
        EXPECT_EQ(trace, c.trace);
        EXPECT_TRUE(handle.IsDone());
    }
    // Only the last case throws, so one message is expected, and the scheduler has kept running
    // after it.
    EXPECT_EQ(log.TakeErrors(), "broken\n");
}

} // namespace
} // namespace dischost
