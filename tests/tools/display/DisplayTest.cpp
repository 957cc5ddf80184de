#include "support/Expect.h"
#include "support/WidgetGallery.h"
#include "support/host/PackedGame.h"
#include "support/render/Pixels.h"

#include <sys/wait.h>

namespace dischost {
namespace {

constexpr Color kButtonColor{0.95f, 0.55f, 0.15f};

/// The real program on the widget gallery.
struct Display : testing::Test, PackedGame {
    /// Runs `script` in the game's folder and returns its exit status. There `host` runs the program, which prints
    /// "ready" after a few frames and then runs the Lua code `eachFrame`.
    int Shell(const std::string& eachFrame, const std::string& script, const std::string& launcher = "")
    {
        Source("scripts/game.lua", kWidgetGallery + std::string(R"(
            local build, frames = Main, 0
            function Main()
                local built, failure = pcall(build)
                if not built then Engine.Application.Quit(98); error(failure) end
                UpdateBeat:Add(function()
                    frames = frames + 1
                    if frames == 3 then print("ready") elseif frames > 3 then )") +
                                       eachFrame + " end end) end");
        if (!folder.Has("out"))
            Pack();
        folder.Write("script", "host() { timeout 120 '" HOST_PROGRAM "' --package out/package --data data \"$@\" "
                               ">printed 2>log; }\n" +
                                   script);
        const std::string alone = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=\"$PWD\" ";
        return WEXITSTATUS(std::system(("cd '" + folder.path() + "' && " + alone + launcher + " sh script").c_str()));
    }
};

TEST_F(Display, TheWindowScalesPictureAndClicksToFitTheDesktop)
{
    const int status = Shell("if Engine.Input.GetKeyDown(Engine.Key.Escape) then Engine.Application.Quit(7) end", R"(
        host & program=$!
        await() { until grep -qs "$1" printed; do kill -0 $program || exit 99; sleep 0.05; done; }
        await ready
        cp Xvfb_screen0 desktop
        window=$(xdotool search --name dischost)
        # The window is half the size of the screen.
        xdotool mousemove --window $window 100 92 click 1
        await button
        xdotool key Escape
        wait $program)",
                             "xvfb-run -a -s '-screen 0 800x711x24 -fbdir .'");
    ASSERT_EQ(status, 7) << folder.Read("log");
    EXPECT_THAT(folder.Read("printed"), HasSubstr("ready\nbutton"));

    // The dump ends with the desktop's rows from the top, as blue, green, red and one byte unused.
    const std::string desktop = folder.Read("desktop");
    const auto pixel = [&](int x, int y) {
        const auto byte = [&](int i) {
            return std::uint8_t(desktop.at(desktop.size() - 4 * (800 * (711 - y) - x) + i));
        };
        return Color32{byte(2), byte(1), byte(0)};
    };
    EXPECT_THAT(pixel(220 + 40, 35 + 92), Shows(kButtonColor));
}

TEST_F(Display, WithoutOneTheFramesAreDrawnOffscreen)
{
    // The start-up panel's character moves with the frames, so the scripts close the panel first, as a game does.
    const char* quit =
        "if frames == 4 then UICheckHotfix.Instance:OnDetroy() elseif frames == 6 then Engine.Application.Quit(0) end";
    ASSERT_EQ(
        Shell(
            quit,
            "host --fixed-step --screenshot a.png && mv log first && host --headless --fixed-step --screenshot b.png"),
        0)
        << folder.Read("log");
    EXPECT_THAT(folder.Read("first"), HasSubstr("no display"));
    const Bitmap picture = Bitmap::Decode(folder.Read("a.png"));
    EXPECT_THAT(picture.At(80, 1280 - 185), Shows(kButtonColor));
    // Below the panel the sphere is lit from the upper right, and shaded by the ambient light away from the sun.
    EXPECT_THAT(picture.At(400, 1280 - 1060), Shows(kWhite));
    EXPECT_THAT(picture.At(300, 1280 - 1240), Shows({0.33f, 0.345f, 0.34f}, 12));
    EXPECT_TRUE(folder.Read("a.png") == folder.Read("b.png"));
}

TEST_F(Display, OnlyARunThatDrawsNeedsGl)
{
    const char* quit = "Engine.Application.Quit(0)";
    const char* noGl = "__EGL_VENDOR_LIBRARY_FILENAMES=none";
    EXPECT_EQ(Shell(quit, "host --headless", noGl), 0) << folder.Read("log");
    EXPECT_EQ(Shell(quit, "host", noGl), 2);
    EXPECT_THAT(folder.Read("log"), HasSubstr("GL"));
    EXPECT_EQ(Shell(quit, "host --headless --screenshot script/a.png"), 2);
    EXPECT_THAT(folder.Read("log"), HasSubstr("script"));
}

} // namespace
} // namespace dischost
