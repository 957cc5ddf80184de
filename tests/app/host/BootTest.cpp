/*
 * Starts the application from script sources written by each test and checks what a start, a quit
 * and a restart do to scripts, scene objects and preferences. Scripts must be written before
 * Launch or Boot, and a restart that Utils requests is taken up by a later frame, so the tests
 * request, step with AwaitRestart and only then look. Lua globals die with their state; what has
 * to be compared across a restart or a second Boot therefore goes through PlayerPrefsManager.
 */
#include "app/GameLauncher.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/Utils.h"
#include "engine/assets/BundleFile.h"
#include "engine/base/Json.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "support/host/HostTest.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

struct Booting : HostTest {
    /// Waits for the end of the scripts' Lua state, and for "Main" in the next.
    void AwaitRestart()
    {
        // One frame has to be enough to close the old state. Seeing it gone also proves that the
        // wait below finds a new "Main", not the one that ran before. A failed ASSERT leaves only
        // this helper; the calling test goes on.
        Frames(1);
        ASSERT_EQ(LuaFileManager::Instance().luaState(), nullptr);
        ASSERT_TRUE(RunUntilMain()) << log.text();
    }

    /// Puts a script bundle among the installed ones, where the packer would refuse it.
    void Install(const std::string& file, std::vector<BundleFile::Entry> entries)
    {
        for (BundleFile::Entry& entry : entries) {
            entry.file = "assets/" + entry.name;
            // Only text is stored through Xor; an entry of another type keeps its bytes as given.
            entry.bytes = entry.type == "text" ? Settings().Xor(entry.bytes) : entry.bytes;
        }
        folder.Write("data/files/" + file, BundleFile{file, std::move(entries)}.Format());
    }
};

TEST_F(Booting, RunsTheInitListThenMainThenTheBeats)
{
    // Both names differ from the files they find: "Common/First.lua" is in common, and "added.txt"
    // is added.lua. `files` is global so that First.lua can append to the list while it is being
    // run; the new entry runs after game and still before Main.
    Source("scripts/LuaInitFiles.lua", "trace = ''; files = {'Common/First.lua', 'game'}; return files");
    Source("scripts/common/First.lua", "trace = trace .. 'first '; table.insert(files, 'added.txt')");
    Source("scripts/added.lua", "trace = trace .. 'added '");
    // encode{1} adds "[1]", and the safe decoder answers broken JSON with nil instead of raising,
    // which gives the "[1]nil" expected at the end of the trace.
    Source("scripts/game.lua", R"(function Main()
            trace = trace .. require("cjson").encode{1} .. tostring(require("cjson.safe").decode("{"))
            assert(require "pb")
            LateUpdateBeat:Add(function() late = true end)
        end
        function OnApplicationFocus(focused) focus = focused end)");
    Launch();
    Frames(1);
    // Focus set before Main has run must leave the script's `focus` nil, whereas the loss of focus
    // further down is heard at once, with no frame between.
    Global<World>().SetFocus(true);
    ASSERT_TRUE(RunUntilMain());
    Frames(1);
    EXPECT_EQ(Eval<std::string>("trace"), "first added [1]nil");
    Lua(R"(assert(late and focus == nil)
        assert(GameManager.Instance.stateMachine.currentStateType == FSM.StateType.GAME_STATE_LUA_STATE)
        assert(Engine.SceneObject.Find("UISystem"):GetComponent(FPS).fps >= 0))");
    Global<World>().SetFocus(false);
    Lua("assert(focus == false)");
    // The script game exists, but a lone ".bytes" after its name is not dropped, so the result
    // holds no value.
    EXPECT_FALSE(LuaFileManager::Instance().ReadFile("game.bytes"));
}

TEST_F(Booting, TheApplicationGoesByTheNameInItsPackageOrElseByItsIdentifier)
{
    Pack();
    for (const char* name : {"", "Disc Park"}) {
        if (*name) {
            Json package = Json::parse(folder.Read("out/package/package.json"));
            package["productName"] = name;
            // The package is changed between Pack and Boot because the name is read from it at the
            // start. The first round leaves it as packed and expects the identifier.
            folder.Write("out/package/package.json", package.dump());
        }
        Boot();
        EXPECT_EQ(Eval<std::string>("Engine.Application.productName"), *name ? name : "dischost");
    }
}

TEST_F(Booting, TheScriptsHearOfTheEndAndThePreferencesOutlastIt)
{
    // Finding "mine" while quitting shows that the scene objects outlive the call of
    // OnApplicationQuit.
    Source("scripts/game.lua", R"(function Main() Engine.SceneObject.New("mine") end
        function OnApplicationQuit() PlayerPrefsManager.SetString("seen", Engine.SceneObject.Find("mine").name) end)");
    Boot();
    EXPECT_GT(PlayerPrefsManager::GetFloat("FirstInstallDate"), 1e9);
    // A stored 0 must count as a date already set. If the second start wrote a new one, the last
    // check would fail; its default of -1 tells a lost key from a kept 0.
    PlayerPrefsManager::SetFloat("FirstInstallDate", 0);
    Lua("Engine.Application.Quit(7)");
    EXPECT_EQ(Exit(), 7);

    Boot();
    EXPECT_EQ(PlayerPrefsManager::GetString("seen"), "mine");
    EXPECT_EQ(PlayerPrefsManager::GetFloat("FirstInstallDate", -1), 0);
}

TEST_F(Booting, ASecondLauncherStartsNothing)
{
    Boot();
    // A second launcher that did its work would build another state machine, so the same one after
    // two frames shows that it stayed idle.
    const auto machine = GameManager::Instance().stateMachine;
    SceneObject::Create("second").AddComponent<GameLauncher>();
    Frames(2);
    EXPECT_EQ(GameManager::Instance().stateMachine, machine);
    EXPECT_NE(GameLauncher::instance()->name(), "second");
}

TEST_F(Booting, AFailedStartEndsAHeadlessRun)
{
    const struct {
        const char *list, *game, *error;
    } cases[] = {
        {"return", "", "must return a list"},
        {"return {'lost'}", "", "no script \"lost\""},
        {"return {'game'}", "", "no function Main"},
        {"return {'game'}", "function Main()\n error('boom') end", "game:2: boom"},
    };
    for (const auto& c : cases) {
        Source("scripts/LuaInitFiles.lua", c.list);
        Source("scripts/game.lua", c.game);
        Launch();
        EXPECT_FALSE(RunUntilMain());
        EXPECT_EQ(Global<Application>().exitStatus, 1);
        EXPECT_THAT(log.TakeErrors(), HasSubstr(c.error));
        // The package and the installed files both go, so that the next case starts from its own
        // scripts.
        Files::RemoveFolder(folder / "out");
        Files::RemoveFolder(folder / "data/files");
    }
}

TEST_F(Booting, DamagedScriptBundlesAskForARepairAndTwinsStopTheStart)
{
    const auto has = [](const char* script) { return LuaFileManager::Instance().ReadFile(script).has_value(); };
    Boot();
    // Reading t stops at "odd", which is no text: "before" is kept, "after" is lost, and u is
    // still read. The first name also loses its folder, capitals and both extensions. The bundle v
    // is passed over because of its capital extension.
    Install("t.luabundle", {{"Lua/Before.lua.bytes", "text"}, {"odd", "template", "", "{}"}, {"after", "text"}});
    Install("u.luabundle", {{"next", "text"}});
    Install("v.LUABUNDLE", {{"shouting", "text"}});
    Utils::ForceHotUpdate();
    AwaitRestart();
    EXPECT_TRUE(has("before") && has("next"));
    EXPECT_FALSE(has("after") || has("shouting"));
    EXPECT_THAT(log.TakeErrors(), HasSubstr("odd in t.luabundle"));
    EXPECT_EQ(PlayerPrefsManager::GetInt("ASSET_FILE_DIRTY"), 1);

    // Cleared so that the 1 expected below can only come from the next restart.
    PlayerPrefsManager::SetInt("ASSET_FILE_DIRTY", 0);
    // A bundle that cannot be read at all costs more than a wrong entry: u is unchanged, yet its
    // "next" is no longer found.
    folder.Write("data/files/t.luabundle", "garbled");
    Utils::ForceHotUpdate();
    AwaitRestart();
    EXPECT_FALSE(has("next"));
    EXPECT_THAT(log.TakeErrors(), HasSubstr("t.luabundle"));
    EXPECT_EQ(PlayerPrefsManager::GetInt("ASSET_FILE_DIRTY"), 1);

    PlayerPrefsManager::SetInt("ASSET_FILE_DIRTY", 0);
    // Without folder, capitals and extension this is "game", which the package already has. Main
    // never comes, so AwaitRestart, which asserts it, cannot be used here.
    Install("t.luabundle", {{"other/GAME.lua", "text"}});
    Utils::ForceHotUpdate();
    Frames(1);
    EXPECT_FALSE(RunUntilMain());
    EXPECT_THAT(log.TakeErrors(), HasSubstr("lua name game already exist!"));
}

TEST_F(Booting, StatesMirrorThemselvesIntoTheirModules)
{
    Source("scripts/GameStateLuaState.lua", R"(return {
        StateEnter = function(arguments) calls = "enter " .. tostring(arguments[1]) end,
        StateUpdate = function(time) calls = calls .. ", update " .. time end,
        StateEnd = function(time) PlayerPrefsManager.SetFloat("ended", time) end})");
    Boot();
    // The configuration has to be the same object at each reading, or a flag set on it would be
    // lost before ForceChangeState enters the state again.
    Lua(R"(machine = GameManager.Instance.stateMachine
        local lua = FSM.StateType.GAME_STATE_LUA_STATE
        local configuration = machine:GetCurrentState().stateConfigure
        configuration.enableLua = true
        assert(machine:GetCurrentState().stateConfigure == configuration and configuration.stateType == lua)
        machine:ForceChangeState(lua, {"again"}))");
    Frames(1, 0.25);
    EXPECT_EQ(Eval<std::string>("calls"), "enter again, update 0.25");
    // The last StateEnd must still report the 0.25 of the one frame: a break and its resumption do
    // not set the state's time back to zero.
    Lua(R"(machine:BreakState(FSM.StateType.GAME_STATE_SELECT_SERVER)
        machine:ResumeToBrokenState()
        machine:ForceChangeState(machine.currentStateType))");
    EXPECT_EQ(PlayerPrefsManager::GetFloat("ended"), 0.25);

    // The module dies with its state, before the machine leaves the Lua state; the next one is entered after "Main".
    PlayerPrefsManager::Clear("ended");
    Utils::ForceHotUpdate();
    AwaitRestart();
    // The key was cleared first, so a StateEnd during the restart would show here. The new state
    // is entered without arguments, which makes arguments[1] nil; updates may already have
    // followed.
    EXPECT_FALSE(PlayerPrefsManager::HasKey("ended"));
    EXPECT_THAT(Eval<std::string>("calls"), testing::StartsWith("enter nil"));
}

TEST_F(Booting, ARestartTakesDownWhatTheScriptsBuilt)
{
    Boot();
    // "doomed" marks what a restart must remove, from the layers, the 3D canvas and the sound
    // manager. "panel" and its "label" sit directly under 2DCanvas and must stay, so that canvas
    // cannot simply be emptied. The clean-up is asked for between two plain requests, and the
    // later one must not cancel it.
    Lua(R"(local function add(name, parent) Engine.SceneObject.New(name).transform:SetParent(parent) end
        local ui = Engine.SceneObject.Find("UISystem").transform
        for _, path in ipairs{"2DCanvas/LayerBottom", "2DCanvas/LayerCoverAll", "2DCanvas/HideNode", "3DCanvas"} do
            add("doomed", ui:Find(path))
        end
        add("panel", ui:Find("2DCanvas"))
        add("label", ui:Find("2DCanvas/panel"))
        local sounds = Engine.SceneObject.New("SoundManager").transform
        for i = 1, 3 do add("doomed", sounds) end
        old = true
        Utils.ForceHotUpdate()
        Utils.ForceCleanCache()
        Utils.ForceHotUpdate()
        GameManager.Instance:AddActionDoInMainThread(function() error("a function of the old state ran") end))");
    // The wait is far longer than the restart, so the task can only be done because the restart
    // ended it.
    const auto task = Eval<TaskHandle>("Engine.Task.Start(function() Engine.Task.Wait(1000) end)");
    bool ranBehind = false;
    // Queued behind the script's function, which must be dropped with its state without taking the
    // rest of the queue along.
    GameManager::Instance().AddActionDoInMainThread([&] { ranBehind = true; });

    // Written after the requests, so its removal shows that the cache is cleaned during the
    // restart and not when it is asked for.
    folder.Write("data/files/downloaded", "");
    AwaitRestart();
    EXPECT_FALSE(folder.Has("data/files/downloaded"));
    EXPECT_TRUE(task.IsDone() && ranBehind);
    Lua("assert(old == nil)");
    EXPECT_NE(SceneObject::Find("UISystem/2DCanvas/panel/label"), nullptr);
    for (Transform* root : Global<World>().roots())
        for (const SceneObject* object : root->sceneObject().Subtree(true))
            EXPECT_NE(object->name(), "doomed") << "under " << object->transform().parent()->name();
}

TEST_F(Booting, ARestartMayComeDuringTheCheckOrFromInsideAScript)
{
    // The first Main calls Update while it is itself running in the Lua state that the restart has
    // to close. The count is a preference, so the second Main reads 1, stores 2 and asks for
    // nothing more.
    Source("scripts/game.lua", R"(function Main()
        local starts = PlayerPrefsManager.GetInt("starts") + 1
        PlayerPrefsManager.SetInt("starts", starts)
        if starts == 1 then
            Utils.ForceCleanCache()
            GameManager.Instance:Update()
        end
    end)");
    Launch();
    // Asked for before any Main has run, this request must not add to the count: the 2 below is
    // the first Main and the one that it asks for.
    Utils::ForceHotUpdate();
    ASSERT_TRUE(RunUntilMain());
    EXPECT_EQ(PlayerPrefsManager::GetInt("starts"), 2);

    Lua("Utils.ForceHotUpdate(); GameManager.Instance:Update()");
    ASSERT_TRUE(RunUntilMain());
    EXPECT_EQ(PlayerPrefsManager::GetInt("starts"), 3);
}

} // namespace
} // namespace dischost
