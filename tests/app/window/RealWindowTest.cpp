#include "support/Expect.h"
#include "support/WidgetGallery.h"
#include "support/host/PackedGame.h"

#include <fmt/core.h>

#include <cstdlib>

namespace dischost {
namespace {

constexpr const char* kGame = R"lua(
local build = Main
function Main()
    build()
    local field = Engine.SceneObject.Find("canvas"):GetComponentInChildren(Engine.NativeInputField)
    field.onBeginEdit:AddListener(function() print("editing") end)
    field.onEndEdit:AddListener(function() Engine.Application.Quit(0) end)
    print("ready")
end)lua";

/// Plays the user, answering each line that the game prints.
constexpr const char* kUser = R"sh(
cd "$(dirname "$0")"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
SDL_AUDIODRIVER=dummy timeout 60 "$1" --package out/package --data data --screen 360x640 2>log | while read -r line; do
    echo "$line" >>printed
    case $line in
    ready)
        window=$(timeout 30 xdotool search --sync --onlyvisible --name dischost)
        xdotool windowfocus --sync "$window" mousemove --window "$window" 100 92 click 1 ;;
    button) xdotool mousemove --window "$window" 260 185 click 1 ;;
    editing) xdotool type 'Acex' && xdotool key BackSpace Return ;;
    esac
done)sh";

TEST(RealWindow, TakesTheMouseAndTheKeyboard)
{
    const PackedGame game;
    game.Source("scripts/game.lua", std::string(kWidgetGallery) + kGame);
    game.Pack();
    game.folder.Write("user.sh", kUser);

    const std::string command =
        fmt::format("xvfb-run -a -s '-screen 0 1024x1024x24' sh '{}' '{}'", game.folder / "user.sh", DISCHOST_PROGRAM);
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(game.folder.Read("printed"), "ready\nbutton\nediting\nfield\tAce\ttrue\n") << game.folder.Read("log");
}

} // namespace
} // namespace dischost
