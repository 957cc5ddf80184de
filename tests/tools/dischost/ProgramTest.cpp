#include "support/host/HostTest.h"

#include <sys/wait.h>

namespace dischost {
namespace {

struct Program : HostTest {
    /// Runs a shell command, in which `dischost` is the program, in the game's folder. Returns its exit status.
    int Shell(std::string_view command)
    {
        const std::string line = fmt::format("cd '{}' && dischost() {{ exec '{}' \"$@\" >stdout 2>stderr; }} && {}",
                                             folder.path(), HOST_PROGRAM, command);
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int Dischost(const std::string& arguments)
    {
        return Shell("dischost --package out/package --data data --headless " + arguments);
    }
};

TEST_F(Program, BootsRestartsAndExitsAsTheScriptsSay)
{
    Source("scripts/game.lua", R"(function Main()
        local starts = PlayerPrefsManager.GetInt("starts") + 1
        PlayerPrefsManager.SetInt("starts", starts)
        print(starts, SystemInfoHelper.getPlatform(), SystemInfoHelper.getScreenSize())
        if starts == 1 then Utils.ForceHotUpdate() elseif starts == 2 then Engine.Application.Quit(9) end
    end)");
    Source("scripts/VSGameManager.lua", R"(return {
        EnterGame = function() if PlayerPrefsManager.GetInt("starts") == 3 then Utils.ForceHotUpdate() end end,
        Update = function() print(("%.4f"):format(Engine.Time.time)) end})");
    Pack();
    EXPECT_EQ(Dischost("--platform ios --screen 300x200"), 9) << folder.Read("stderr");
    EXPECT_EQ(folder.Read("stdout"), "1\t1\t300 x 200 @ 60Hz\n2\t1\t300 x 200 @ 60Hz\n");
    EXPECT_EQ(Dischost("--viewer --fixed-step --frames 2"), 0) << folder.Read("stderr");
    EXPECT_EQ(folder.Read("stdout"), "3\t2\t720 x 1280 @ 60Hz\n4\t2\t720 x 1280 @ 60Hz\n0.0167\n0.0333\n");
}

TEST_F(Program, ASignalEndsItInGoodOrder)
{
    Source("scripts/game.lua", R"(function Main() os.execute("kill -TERM $PPID") end
        function OnApplicationQuit() print("goodbye") end)");
    Pack();
    EXPECT_EQ(Dischost(""), 128 + SIGTERM);
    EXPECT_EQ(folder.Read("stdout"), "goodbye\n");
}

TEST_F(Program, SaysWhyItCannotStart)
{
    Source("scripts/game.lua", "local function deep() error('boom') end\nfunction Main() deep() end");
    Pack();
    folder.Write("bad.json", "{");
    const struct {
        const char* arguments;
        int status;
        const char* message;
    } cases[] = {
        {"--package out/package --data data --headless", 1, "game:2: in function"},
        {"--package out/package", 2, "--data"},
        {"--package source --data data", 2, "package.json"},
        {"--package out/package --data bad.json", 2, "bad.json"},
        {"--package out/package --data data --settings bad.json", 2, "bad.json"},
        {"--package out/package --data data --screen 720", 2, "--screen"},
        {"--package out/package --data data --platform toaster", 2, "--platform"},
        {"--package out/package --data data --frames -1", 2, "--frames"},
        {"--help", 0, "--package DIR REQUIRED"},
        {"--version", 0, "dischost " HOST_VERSION "\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shell(std::string("dischost ") + c.arguments), c.status) << c.arguments;
        EXPECT_THAT(folder.Read(c.status ? "stderr" : "stdout"), HasSubstr(c.message)) << c.arguments;
    }
}

} // namespace
} // namespace dischost
