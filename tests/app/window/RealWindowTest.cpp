/*
 * Packs the widget gallery with a small Lua addition, runs the real program in a virtual X display
 * and lets a shell script play the user. The two sides take turns: the game prints a line for an
 * event, and the script answers it with the next mouse or key action. A widget that fails to react
 * therefore stops the chain, and the time limit ends the run. The printed lines are the record
 * that the test compares.
 */
#include "support/Expect.h"
#include "support/WidgetGallery.h"
#include "support/host/PackedGame.h"

#include <fmt/core.h>

#include <cstdlib>

namespace dischost {
namespace {

// Wraps the gallery's Main, so it must come after the gallery in the same source. "ready" is
// printed last, when the widgets exist and the script may begin. Scrolling below 0.95 ends the
// game, and the flag keeps that from happening twice.
constexpr const char* kGame = R"lua(
local build = Main
function Main()
    build()
    local field = Engine.SceneObject.Find("canvas"):GetComponentInChildren(Engine.NativeInputField)
    field.onBeginEdit:AddListener(function() print("editing") end)
    local scrolled = false
    UpdateBeat:Add(function()
        if not scrolled and scrollView.verticalNormalizedPosition < 0.95 then
            scrolled = true
            print("scrolled")
            Engine.Application.Quit(0)
        end
    end)
    print("ready")
end)lua";

/// Plays the user, answering each line that the game prints. The window shows the gallery at half its size.
constexpr const char* kUser = R"sh(
cd "$(dirname "$0")"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
SDL_AUDIODRIVER=dummy timeout 60 "$1" --package out/package --data data --screen 360x640 2>log | while read -r line; do
    echo "$line" >>printed
    case $line in
    ready)
        window=$(timeout 30 xdotool search --sync --onlyvisible --name dischost)
        xdotool windowfocus --sync "$window" mousemove --window "$window" 100 92 click 1 ;;
    button) xdotool mousemove --window "$window" 212 92 click 1 ;;
    toggle?true) xdotool key space ;;
    toggle?false) xdotool mousemove --window "$window" 238 141 click 1 ;;
    slider?7) xdotool key Right ;;
    slider?8) xdotool mousemove --window "$window" 100 185 click 1 type 'Acex' && xdotool key BackSpace Tab ;;
    editing) xdotool type 'Chains' && xdotool key Return ;;
    field?Chains?true) xdotool mousemove --window "$window" 100 230 click 1 mousemove --window "$window" 100 320 click 1 ;;
    dropdown?2) xdotool key Return Up Return ;;
    dropdown?1) xdotool mousemove --window "$window" 250 350 click 5 click 5 click 5 ;;
    esac
done)sh";

TEST(RealWindow, EveryWidgetTakesTheMouseAndTheKeyboard)
{
    const PackedGame game;
    game.Source("scripts/game.lua", std::string(kWidgetGallery) + kGame);
    game.Pack();
    // The script changes to its own folder first, so its relative paths for the package, the log
    // and the printed lines lie in the game's folder.
    game.folder.Write("user.sh", kUser);

    const std::string command =
        fmt::format("xvfb-run -a -s '-screen 0 1024x1024x24' sh '{}' '{}'", game.folder / "user.sh", DISCHOST_PROGRAM);
    // The status is that of the script's reading loop, the last part of the pipe, and not that of
    // the game. How the game did is judged by the printed lines below.
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Typing 'Acex' and one BackSpace leaves "Ace", and Tab leaves the field without submitting,
    // hence false. Return submits "Chains", hence true. The log is shown on a mismatch.
    EXPECT_EQ(game.folder.Read("printed"), "ready\nbutton\ntoggle\ttrue\ntoggle\tfalse\nslider\t7\nslider\t8\n"
                                           "field\tAce\tfalse\nediting\nfield\tChains\ttrue\ndropdown\t2\ndropdown\t1\n"
                                           "scrolled\n")
        << game.folder.Read("log");
}

} // namespace
} // namespace dischost
