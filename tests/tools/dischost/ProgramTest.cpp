/*
 * Runs the built program through a shell and judges it by its exit status and what it printed. A
 * test writes Lua sources, packs them and starts the program on the package. What the scripts
 * store as preferences stays in the data folder, so a later run, or a restart within one, can tell
 * which start it is. Each run overwrites `stdout` and `stderr`, so they must be read before the
 * next one.
 */
#include "support/host/HostTest.h"

#include <sys/wait.h>

namespace dischost {
namespace {

struct Program : HostTest {
    /// Runs a shell command, in which `dischost` is the program, in the game's folder. Returns its exit status.
    int Shell(std::string_view command)
    {
        // `exec` puts the program in the place of the shell, so nothing that follows `dischost` in
        // a command would run. A variable set in front, as in `JIT=off dischost`, reaches the
        // program's environment.
        const std::string line = fmt::format("cd '{}' && dischost() {{ exec '{}' \"$@\" >stdout 2>stderr; }} && {}",
                                             folder.path(), HOST_PROGRAM, command);
        const int status = std::system(line.c_str());
        // A program killed by a signal has no exit status, so it gets the number that shells use:
        // SIGTERM, which is 15, gives 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int Dischost(const std::string& arguments)
    {
        return Shell("dischost --package out/package --data data --headless " + arguments);
    }
};

TEST_F(Program, BootsRestartsAndExitsAsTheScriptsSay)
{
    // The count of starts drives the test. Start 1 asks for a restart and start 2 quits with 9,
    // both in the first run. Starts 3 and 4 belong to the second run.
    Source("scripts/game.lua", R"(function Main()
        local starts = PlayerPrefsManager.GetInt("starts") + 1
        PlayerPrefsManager.SetInt("starts", starts)
        print(starts, SystemInfoHelper.getPlatform(), SystemInfoHelper.getScreenSize())
        if starts == 1 then Utils.ForceHotUpdate() elseif starts == 2 then Engine.Application.Quit(9) end
    end)");
    // Start 3 restarts from `EnterGame`, a later point than `Main`. Start 4 goes on to its
    // updates, which print the time.
    Source("scripts/VSGameManager.lua", R"(return {
        EnterGame = function() if PlayerPrefsManager.GetInt("starts") == 3 then Utils.ForceHotUpdate() end end,
        Update = function() print(("%.4f"):format(Engine.Time.time)) end})");
    Pack();
    EXPECT_EQ(Dischost("--platform ios --screen 300x200"), 9) << folder.Read("stderr");
    EXPECT_EQ(folder.Read("stdout"), "1\t1\t300 x 200 @ 60Hz\n2\t1\t300 x 200 @ 60Hz\n");
    EXPECT_EQ(Dischost("--viewer --fixed-step --frames 2"), 0) << folder.Read("stderr");
    // The third line counts 1/60 s and the fourth 2/60 s, so the clock starts from zero after the
    // restart. `--frames 2` then ends the run with status 0, without a call to `Quit`.
    EXPECT_EQ(folder.Read("stdout"), "3\t2\t720 x 1280 @ 60Hz\n4\t2\t720 x 1280 @ 60Hz\n0.0167\n0.0333\n");
}

TEST_F(Program, ASignalEndsItInGoodOrder)
{
    // `os.execute` starts a shell whose parent is the program, so `$PPID` is the program's own
    // process.
    Source("scripts/game.lua", R"(function Main() os.execute("kill -TERM $PPID") end
        function OnApplicationQuit() print("goodbye") end)");
    Pack();
    // The status is that of a death by SIGTERM, yet `OnApplicationQuit` has run first, as the
    // output shows.
    EXPECT_EQ(Dischost(""), 128 + SIGTERM);
    EXPECT_EQ(folder.Read("stdout"), "goodbye\n");
}

// Finalisers that raise, yield or call a member that refuses, while the collector runs in compiled loops, in Main, a
// coroutine and a task. Each run must reach its end, where the finalisers that work have run too: at the restart,
// and at the exit.
TEST_F(Program, FinalisersThatFailNeverTakeItDown)
{
    // `newproxy(true)` makes a userdata with a metatable of its own, because Lua 5.1 runs `__gc`
    // for userdata and not for tables. The index `i % 4 + 1` takes the finalisers in turn: i = 1
    // picks the second and i = 4 the first. The small tables of each round keep the collector
    // busy. `kept` is global, so it stays reachable until its Lua state closes.
    Source("scripts/game.lua", R"(local go
        local finalisers = {
            function() Engine.Object.Destroy(go) end,
            function() error("untidy") end,
            function() coroutine.yield() end,
            -- Back through the host, leaving one more finaliser to run.
            function() Utils.Invoke(function() getmetatable(newproxy(true)).__gc = error end, 1) error({}) end,
        }
        local function churn(n)
            for i = 1, n do
                pcall(function() local p = newproxy(true); getmetatable(p).__gc = finalisers[i % #finalisers + 1] end)
                pcall(function() local t = {} for j = 1, 50 do t[j] = {j} end end)
            end
        end
        function Main()
            if os.getenv("JIT") == "off" then jit.off() end
            go = Engine.SceneObject.New("handle")
            Engine.Object.DestroyImmediate(go)
            local start = PlayerPrefsManager.GetInt("starts") + 1
            PlayerPrefsManager.SetInt("starts", start)
            kept = newproxy(true)
            getmetatable(kept).__gc = function() print("tidied " .. start) end
            churn(3000)
            coroutine.wrap(churn)(1000)
            Engine.Task.Start(function()
                churn(1000)
                Engine.Task.NextFrame()
                if start == 1 then Utils.ForceHotUpdate() else Engine.Application.Quit(7) end
            end)
        end)");
    Pack();
    for (const char* jit : {"on", "off"}) {
        for (int run = 0; run < 20; ++run) {
            // Each run has a data folder of its own, such as `dataon0`, so that it begins at start
            // 1, restarts once and quits with 7 at start 2.
            ASSERT_EQ(
                Shell(fmt::format("JIT={} dischost --package out/package --data data{}{} --headless", jit, jit, run)),
                7)
                << jit << " " << run << ": " << folder.Read("stderr");
            // One line comes from the state closed by the restart and one from the state closed at
            // the exit.
            ASSERT_EQ(folder.Read("stdout"), "tidied 1\ntidied 2\n") << jit << " " << run;
            ASSERT_THAT(folder.Read("stderr"), HasSubstr("a finaliser failed: game:4: untidy\nstack traceback:"));
        }
    }
}

TEST_F(Program, ExitEndsItAsAQuitDoes)
{
    // The preferences are set just before `os.exit`, so the second run sees them only if the exit
    // saves them. It prints 1 and "v0", which the first run stored.
    Source("scripts/game.lua", R"(function Main()
            local runs = PlayerPrefsManager.GetInt("runs")
            print(runs, PlayerPrefsManager.GetString("k", "none"))
            PlayerPrefsManager.SetInt("runs", runs + 1)
            PlayerPrefsManager.SetString("k", "v" .. runs)
            if runs == 0 then os.exit(4) else os.exit(false) end
        end
        function OnApplicationQuit() print("quit") end)");
    Pack();
    EXPECT_EQ(Dischost(""), 4) << folder.Read("stderr");
    EXPECT_EQ(folder.Read("stdout"), "0\tnone\nquit\n");
    // `os.exit(false)` gives the status 1.
    EXPECT_EQ(Dischost(""), 1) << folder.Read("stderr");
    EXPECT_EQ(folder.Read("stdout"), "1\tv0\nquit\n");
}

// Only a start that fails ends a headless run: a state's module that fails later is the caller's to catch.
TEST_F(Program, ACaughtErrorOfAStateGoesOn)
{
    // The error is a table, so `e.code` can be read only if the value itself passes through the
    // host to `pcall`. A message made from it would lose the 5.
    Source("scripts/GameStateLuaState.lua", "return {StateEnter = function() error({code = 5}) end}");
    Source("scripts/game.lua", R"(function Main()
            Engine.Task.Start(function()
                Engine.Task.NextFrame()
                local state = FSM.StateType.GAME_STATE_LUA_STATE
                local machine = FSM.StateMachine.New({{stateType = state, enableLua = true}})
                local ok, e = pcall(machine.ChangeState, machine, state)
                print(ok, e.code)
                Engine.Task.NextFrame()
                Engine.Task.NextFrame()
                Engine.Application.Quit(6)
            end)
        end)");
    Pack();
    EXPECT_EQ(Dischost(""), 6) << folder.Read("stderr");
    EXPECT_EQ(folder.Read("stdout"), "false\t5\n");
}

// A script that fails to start gives 1, and arguments or files that cannot be used give 2. Each
// message must name the cause.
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
        // Failures speak on stderr, while help and version, which end with 0, speak on stdout.
        EXPECT_THAT(folder.Read(c.status ? "stderr" : "stdout"), HasSubstr(c.message)) << c.arguments;
    }
}

} // namespace
} // namespace dischost
