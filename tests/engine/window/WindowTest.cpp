/*
 * Feeds made-up SDL events to a Window and checks what reaches the input state, the on-screen
 * keyboard, the components and the application. Events take the real path: Send pushes one into
 * SDL's queue, PumpEvents lets the window take it out, and BeginFrame starts the frame in which
 * the tests read the result.
 */
#include "engine/window/Window.h"

#include "engine/base/Application.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

#include <SDL.h>

namespace dischost {
namespace {

/// A window of 400 by 400 on a driver that needs no display. The screen of 100 by 200 fills its middle half.
struct WindowTest : EngineTest {
    // The window opens while both sizes are 400, and only then does the screen become 100 by 200.
    // It is therefore drawn at a scale of 400 / 200 = 2, with an empty bar 100 wide on either
    // side.
    void SetUp() override
    {
        Global<Application>().screenWidth = Global<Application>().screenHeight = 400;
        // The override priority wins even over a video driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        window = Window::Open("test");
        ASSERT_TRUE(window);
        Global<Application>().screenWidth = 100;
        Global<Application>().screenHeight = 200;
    }

    void Send(SDL_Event event)
    {
        SDL_PushEvent(&event);
        window->PumpEvents();
        input.BeginFrame();
    }

    void SendWindowEvent(Uint8 what)
    {
        SDL_Event event{.type = SDL_WINDOWEVENT};
        event.window.event = what;
        Send(event);
    }

    void SendFinger(Uint32 type, SDL_FingerID id, Vec2 place)
    {
        SDL_Event event{.type = type};
        event.tfinger.fingerId = id;
        event.tfinger.x = place.x;
        event.tfinger.y = place.y;
        Send(event);
    }

    Input& input = Global<Input>();
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, PointersArriveInScreenPixels)
{
    SDL_Event click{.type = SDL_MOUSEBUTTONDOWN};
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 120;
    click.button.y = 40;
    Send(click);
    EXPECT_TRUE(input.mouse().button.wentDown);
    // x is (120 - 100) / 2 = 10. y counts from the bottom, so it is 200 - 40 / 2 = 180.
    EXPECT_THAT(input.mouse().position, IsWithin(0.5, Vec2(10, 180)));

    SendFinger(SDL_FINGERDOWN, 7001, {0.5f, 0.5f});
    SendFinger(SDL_FINGERDOWN, 7002, {0.5f, 0.5f});
    SendFinger(SDL_FINGERUP, 7001, {0.5f, 0.5f});
    // Finger places are fractions of the window: 0.75 * 400 = 300 gives x = (300 - 100) / 2 = 100,
    // and 1 is the bottom edge, y = 0. The second finger keeps id 1 after the first one has gone.
    SendFinger(SDL_FINGERMOTION, 7002, {0.75f, 1});
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].id, 1);
    EXPECT_THAT(input.touches()[0].position, IsNear(Vec2(100, 0)));
}

TEST_F(WindowTest, TheBackKeyIsEscapeAndTextFollowsTheKeyboard)
{
    SDL_Event back{.type = SDL_KEYDOWN};
    back.key.keysym.sym = SDLK_AC_BACK;
    Send(back);
    EXPECT_TRUE(input.key(Key::Escape).wentDown);
    EXPECT_FALSE(SDL_IsTextInputActive());

    Global<Keyboard>().open = true;
    Global<Keyboard>().clipboard = "copied";
    // The window looks at the keyboard while pumping: an open one starts text input, and its
    // clipboard text goes out to the system.
    window->PumpEvents();
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_TRUE(SDL_HasClipboardText());
    SDL_SetClipboardText("from elsewhere");
    SDL_Event paste{.type = SDL_KEYDOWN};
    paste.key.keysym.sym = SDLK_v;
    paste.key.keysym.mod = KMOD_LCTRL;
    Send(paste);
    EXPECT_EQ(Global<Keyboard>().clipboard, "from elsewhere");
}

TEST_F(WindowTest, TellsOfEachChangeOfFocusOrPauseOnceAndQuitsOnClose)
{
    struct Listener : Component {
        std::string heard;
        void OnFocus(bool focused) override { heard += focused ? "focus " : "blur "; }
        void OnPause(bool paused) override { heard += paused ? "pause " : "resume "; }
    };
    const Listener& listener = SceneObject::Create("listener").AddComponent<Listener>();
    // No release is ever sent, so only the loss of focus can let go of this pointer.
    input.PressPointer({1, 1});
    // The first two events repeat the state the window starts in and so must not be heard.
    for (const Uint8 what : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
                             SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        SendWindowEvent(what);
    EXPECT_EQ(listener.heard, "blur pause resume focus ");
    EXPECT_FALSE(input.mouse().button.held);

    EXPECT_FALSE(Global<Application>().exitStatus);
    Send({.type = SDL_QUIT});
    EXPECT_EQ(Global<Application>().exitStatus, 0);
}

} // namespace
} // namespace dischost
