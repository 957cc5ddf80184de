/*
 * Starts the application in viewer mode, where the module VSGameManager takes the place of the
 * game's state machine. The scripts count their own calls or store them as preferences, and the
 * tests compare the counts after some frames. They cover scene loading through VSUtils, a state
 * machine that scripts build themselves, restarts and a missing module.
 */
#include "core/GameManager.h"
#include "core/PlayerPrefsManager.h"
#include "support/host/HostTest.h"

namespace dischost {
namespace {

struct Viewer : HostTest {
    // Set in the constructor because the option has to be in place before a test launches.
    Viewer() { options.viewer = true; }
};

TEST_F(Viewer, HandsOverToItsModuleAndOpensPackagedScenes)
{
    // `count` returns a function that raises one tally at each call. The modules call it while
    // they load, so it must be defined outside Main.
    Source("scripts/game.lua", R"(calls = {}
        function count(name) return function() calls[name] = (calls[name] or 0) + 1 end end
        function Main() UpdateBeat:Add(count "beat") end)");
    Source("scripts/VSGameManager.lua", "return {EnterGame = count 'enter', Update = count 'update'}");
    Source("scripts/LVSCameraController.lua", "return {Awake = function(o) camera = o end, Update = count 'camera'}");
    Source("scripts/LVSNoTerrainTouchTrigger.lua", "return {Update = count 'trigger'}");
    // The Windows line ends and the blank line must not reach the list, which is read back as
    // "Park,main".
    Source("assets/ViewScenes/Texts/scenesList.txt", "Park\r\n\r\nmain\r\n");
    // Two children are called "tip": an inactive one directly under the rig and one under "arm".
    // The parent's name tells below which of them a path has found.
    Source("assets/Props/rig.template", R"({"components": [{"type": "VSCameraController"}],
        "children": [{"name": "tip", "active": false}, {"name": "arm", "children": [{"name": "tip"}]}]})");
    // A component type finds its module by an L before its name. VSGameRegionTouchTrigger has
    // none, which must be logged without stopping the other components.
    Source("scenes/Park.scene", R"({"objects": [{"template": {"asset": "rig"}},
        {"name": "touch", "components": [{"type": "VSNoTerrainTouchTrigger"}, {"type": "VSGameRegionTouchTrigger"}]}]})");
    Boot();
    EXPECT_EQ(GameManager::Instance().stateMachine, nullptr);

    Lua(R"(assert(table.concat(VSUtils.GetPackageSceneNameList(), ",") == "Park,main")
        VSUtils.LoadScene("Park", count "loaded"))");
    ASSERT_TRUE(RunUntil([] { return Eval<bool>("camera ~= nil"); }));
    // The controller's Awake has run by now, but the callback of the load must come later.
    Lua("assert(not calls.loaded)");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("LVSGameRegionTouchTrigger"));
    Frames(2);
    // Two frames give the trigger two updates, while the Update of the camera module is not
    // called. `camera` holds the object last given to Awake, so the comparison with `rig` shows
    // that LoadAsset returns an object that is already awake. "wrong/tip" finds the tip under
    // "arm", although no "wrong" exists.
    Lua(R"(assert(calls.enter == 1 and calls.loaded == 1 and calls.update > 2 and calls.beat > 2)
        assert(calls.trigger == 2 and not calls.camera)

        local rig = VSUtils.LoadAsset("Props/rig")
        assert(rig == camera and not VSUtils.GetGameObjectByPath("scenesList") and not VSUtils.LoadAsset("none"))
        local function parentOf(path) return VSUtils.getGameObjectInParentByPath(path, rig).transform.parent.name end
        assert(parentOf "tip" == "rig" and parentOf "wrong/tip" == "arm")
        assert(VSUtils.getGameObjectInParentByName("rig", rig) == rig and not VSUtils.getGameObjectInParentByPath("a", nil))

        Engine.Task.Start(VSUtils.RealLoadScene("main", count "loaded")))");
    EXPECT_TRUE(RunUntil([] { return Eval<bool>("calls.loaded == 2 and not Engine.SceneObject.Find('touch')"); }));
}

TEST_F(Viewer, AMachineOfTheScriptsHasTheBootStates)
{
    Source("scripts/game.lua", "function Main() end");
    Source("scripts/VSGameManager.lua", "return {}");
    Source("scripts/GameStateLuaState.lua",
           "return {StateEnter = function(arguments) entries = (entries or 0) + 1; entered = arguments[1] end}");
    Boot();
    // The false entry is passed over. Without enableLua the first entry into the state leaves the
    // module alone, so `entries` is 1 after "viewer" and 2 after Init, which enters the default
    // state; that is why defaultGameState is set before it.
    Lua(R"(local types = FSM.StateType
        local machine = FSM.StateMachine.New({{stateType = types.GAME_STATE_LUA_STATE}, false, {stateType = 4}})
        machine:ChangeState(types.GAME_STATE_LUA_STATE)
        local state = machine:GetCurrentState()
        assert(state and not state.stateConfigure.enableLua and entered == nil)
        state.stateConfigure = {stateType = types.GAME_STATE_LUA_STATE, enableLua = true}
        machine:ForceChangeState(types.GAME_STATE_LUA_STATE, {"viewer"})
        assert(entered == "viewer" and state.stateConfigure.enableLua)
        machine:ChangeState(types.GAME_STATE_SELECT_SERVER)
        assert(machine:GetCurrentState() ~= state)

        local game = GameManager.Instance
        game.defaultGameState = types.GAME_STATE_LUA_STATE
        game:Init({false, {stateType = types.GAME_STATE_LUA_STATE, enableLua = true}})
        assert(game.stateMachine:GetCurrentState() and entries == 2))");
    // Unlike false, a text in the list is refused.
    EXPECT_THAT(LuaError("FSM.StateMachine.New({{stateType = 1}, 'launcher'})"), HasSubstr("New"));
}

TEST_F(Viewer, RestartsItsScriptsAtOnce)
{
    Source("scripts/game.lua", R"(function Main()
            starts = PlayerPrefsManager.GetInt("starts") + 1
            PlayerPrefsManager.SetInt("starts", starts)
        end
        function count(key) PlayerPrefsManager.SetInt(key, PlayerPrefsManager.GetInt(key) + 1) end)");
    // Only the first round leaves a task and a beat behind and asks for a restart; the early
    // return keeps the second from restarting for ever.
    Source("scripts/VSGameManager.lua", R"(return {EnterGame = function()
            if starts > 1 then return end
            Engine.Task.Start(function() while true do count "ticks"; Engine.Task.NextFrame() end end)
            UpdateBeat:Add(function() count "beats" end)
            Utils.ForceCleanCache()
        end})");
    Boot();
    Frames(2);
    Lua("assert(starts == 2)");
    const auto counts = [] {
        return std::pair(PlayerPrefsManager::GetInt("ticks"), PlayerPrefsManager::GetInt("beats"));
    };
    // The counts are preferences, which the new state shares. Any function of the old state still
    // running would raise them during the next three frames.
    const auto afterRestart = counts();
    Frames(3);
    EXPECT_EQ(counts(), afterRestart);
}

TEST_F(Viewer, NeedsItsModule)
{
    // No script is written here, so the run has to end with status 1 and name the missing module.
    EXPECT_EQ(Launch().Run(), 1);
    EXPECT_THAT(log.TakeErrors(), HasSubstr("VSGameManager"));
}

} // namespace
} // namespace dischost
