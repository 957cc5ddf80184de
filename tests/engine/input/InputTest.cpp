/*
 * Checks how Input turns queued events into the state of successive frames. Tests queue presses,
 * moves, keys and text, and BeginFrame then takes over what one frame can show. Events that would
 * hide one another, such as a press and its release, are spread over several frames in their
 * order. Events that make no sense are refused before they reach the queue.
 */
#include "engine/input/Input.h"

#include "support/Expect.h"

namespace dischost {
namespace {

TEST(Input, AFastClickIsSeenAsAPressAndThenARelease)
{
    Input input;
    input.PressPointer({10, 20});
    input.MovePointer({15, 20});
    input.ReleasePointer({30, 20});

    input.BeginFrame();
    EXPECT_TRUE(input.mouseButton(0).wentDown);
    // The move is held back along with the release, so the next frame reports both as one delta: 5
    // + 15 = 20.
    EXPECT_EQ(input.primary().position, Vec2(10, 20));
    input.BeginFrame();
    EXPECT_TRUE(input.mouseButton(0).wentUp);
    EXPECT_EQ(input.primary().delta, Vec2(20, 0));
    input.BeginFrame();
    EXPECT_FALSE(input.mouseButton(0).wentUp);
    EXPECT_EQ(input.primary().delta, Vec2(0));
}

TEST(Input, OnlyTheFirstFingerStandsInForTheMouse)
{
    Input input;
    input.PressPointer({1, 1}, 3);
    input.PressPointer({9, 9}, 0);
    input.BeginFrame();
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].id, 3);
    EXPECT_EQ(input.touches()[1].phase(), TouchPhase::Began);
    EXPECT_TRUE(input.mouseButton(0).wentDown);
    // The finger acts through mouseButton, while mouse() goes on reporting the mouse itself.
    EXPECT_FALSE(input.mouse().button.held);

    input.ReleasePointer({2, 1}, 3);
    input.BeginFrame();
    EXPECT_EQ(input.touches()[0].phase(), TouchPhase::Ended);
    EXPECT_EQ(input.touches()[1].phase(), TouchPhase::Stationary);
    EXPECT_TRUE(input.mouseButton(0).wentUp);

    input.MovePointer({8, 8}, 0);
    input.BeginFrame();
    // An ended touch stays listed for the frame of its end and is then removed.
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase(), TouchPhase::Moved);
    // The second finger does not take over from the first: the primary pointer stays where finger
    // 3 was lifted.
    EXPECT_EQ(input.primary().position, Vec2(2, 1));
    EXPECT_FALSE(input.mouseButton(0).held);
}

TEST(Input, TypingKeepsItsOrderAndItsSideOfAClick)
{
    Input input;
    input.TypeText("a");
    input.PressKey(Key::Shift);
    input.PressKey(Key::Left);
    input.PressKey(Key::Left);
    input.Click({5, 5});
    input.TypeText("b");

    std::vector<std::string> frames;
    while (input.HasQueuedEvents()) {
        input.BeginFrame();
        std::string& frame = frames.emplace_back(input.mouse().button.wentDown ? "press" : "");
        for (const Keystroke& stroke : input.keystrokes())
            frame += stroke.key == Key::Left && stroke.shift ? "<" : stroke.text;
    }
    // Press and release take a frame each, and the text typed after the click waits for both. The
    // third entry is the release, which has no keystrokes.
    EXPECT_THAT(frames, ElementsAre("a<<", "press", "", "b"));
}

TEST(Input, LosingTheFocusLetsGoOfEverything)
{
    Input input;
    input.PressKey(Key::Escape);
    // Cancelling queues up behind the press, so the press is still seen for one frame.
    input.CancelAll();
    input.BeginFrame();
    EXPECT_TRUE(input.key(Key::Escape).wentDown);
    input.BeginFrame();
    EXPECT_TRUE(input.key(Key::Escape).wentUp);

    input.PressPointer({1, 1}, 0);
    input.CancelAll();
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(input.touches().at(0).phase(), TouchPhase::Canceled);
    EXPECT_TRUE(input.primary().canceled);
}

TEST(Input, RefusesEventsThatMakeNoSense)
{
    Input input;
    EXPECT_THAT(ErrorOf([&] { input.Click({NAN, 0}); }), HasSubstr("not finite"));
    EXPECT_THAT(ErrorOf([&] { input.Click({0, 0}, 10); }), HasSubstr("no pointer 10"));
    EXPECT_THAT(ErrorOf([&] { input.SetMouseButton(3, true); }), HasSubstr("no mouse button 3"));
    EXPECT_THAT(ErrorOf([&] { input.PressKey(Key(999)); }), HasSubstr("no key 999"));
    // A refused click must not leave even its press behind.
    EXPECT_FALSE(input.HasQueuedEvents());
}

} // namespace
} // namespace dischost
