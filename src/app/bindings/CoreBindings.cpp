#include "app/SceneLoadManager.h"
#include "app/bindings/Areas.h"
#include "app/viewer/VSUtils.h"
#include "core/GameManager.h"
#include "core/lua/ScriptLookups.h"

namespace dischost {

/// A plain table: {stateType = FSM.StateType.GAME_STATE_LAUNCHER, enableLua = true}
template <>
struct Convert<StateBaseConfigure> {
    static std::string Name(const BindingTable&) { return "{stateType, enableLua}"; }

    static void Push(lua_State* L, const StateBaseConfigure& configuration)
    {
        lua_newtable(L);
        const LuaTableRef table(L, lua_gettop(L));
        table.Set("stateType", configuration.stateType);
        table.Set("enableLua", configuration.enableLua);
    }

    static bool Read(lua_State* L, int index, StateBaseConfigure& configuration)
    {
        if (!lua_istable(L, index))
            return false;
        const LuaTableRef table(L, index);
        configuration = {table.Get<StateType>("stateType"), table.Get<std::optional<bool>>("enableLua") == true};
        return true;
    }
};

namespace {

void BindStateMachine(const Module& fsm)
{
    const Defaults noArguments(StateArguments{});
    fsm.Enum<StateType>("StateType");

    fsm.Class<StateBase>("StateBase")
        .Method("StateEnter(arguments)", &StateBase::StateEnter, noArguments)
        .Method("StateUpdate(stateTime)", &StateBase::StateUpdate)
        .Method("StateFixedUpdate(stateTime)", &StateBase::StateFixedUpdate)
        .Method("StateEnd(stateTime)", &StateBase::StateEnd)
        .Field("stateConfigure", &StateBase::stateConfigure);

    fsm.Class<StateMachine>("StateMachine")
        .Constructor<const std::vector<StateBaseConfigure>&>("configures")
        .Method("Update()", &StateMachine::Update)
        .Method("FixedUpdate()", &StateMachine::FixedUpdate)
        .Method("GetCurrentState()", &StateMachine::GetCurrentState)
        .Method("ChangeState(next, arguments)", &StateMachine::ChangeState, noArguments)
        .Method("ForceChangeState(next, arguments)", &StateMachine::ForceChangeState, noArguments)
        .Method("BreakState(next, arguments)", &StateMachine::BreakState, noArguments)
        .Method("ResumeToBrokenState(state)", [](StateMachine& machine, LuaValue) { machine.ResumeToBrokenState(); })
        .Method("Pause()", &StateMachine::Pause)
        .Method("Resume()", &StateMachine::Resume)
        .Method("Destroy()", &StateMachine::Destroy)
        .Field("currentStateType", &StateMachine::currentStateType)
        .Field("onlineState", &StateMachine::onlineState);
}

void BindGameManager(const Module& globals)
{
    globals.Class<GameManager>("GameManager")
        .Instance()
        .Method("Init(gameStates)", &GameManager::Init)
        .Method("Update()", &GameManager::Update)
        .Method("FixedUpdate()", &GameManager::FixedUpdate)
        .Method("AddActionDoInMainThread(action)", &GameManager::AddActionDoInMainThread)
        .Method("InitCameraStateMachine(state)", [](GameManager&, int) {})
        .StaticField("isTest", &GameManager::isTest)
        .StaticField("serverType", &GameManager::serverType)
        .Field("defaultGameState", &GameManager::defaultGameState)
        .Field("stateMachine", &GameManager::stateMachine);
}

void BindLookups(const Module& globals)
{
    globals.Class<CLanguageManager>("CLanguageManager")
        .Constructor<>()
        .StaticField("GetStringByKeyLuaFunc", &CLanguageManager::GetStringByKeyLuaFunc);
    globals.Class<CGlobalDataManager>("CGlobalDataManager")
        .Constructor<>()
        .StaticField("GetGlobalDataByKeyLuaFunc", &CGlobalDataManager::GetGlobalDataByKeyLuaFunc);
}

void BindSceneLoader(const Module& globals)
{
    globals.Class<SceneLoadManager>("SceneLoadManager")
        .Constructor<>()
        .Function("LoadScene(sceneName, tourId)", &SceneLoadManager::LoadScene)
        .Function("LoadSceneAsync(sceneName, tourId)", &SceneLoadManager::LoadSceneAsync)
        .Function("Update()", &SceneLoadManager::Update)
        .Function("GetLoadingProgress()", &SceneLoadManager::GetLoadingProgress)
        .Function("GetCurrentSceneName()", &SceneLoadManager::GetCurrentSceneName)
        .Function("BroadcastLuaToShowLogin()", &SceneLoadManager::BroadcastLuaToShowLogin)
        .StaticField("OnLevelWasStarted", &SceneLoadManager::OnLevelWasStarted)
        .StaticField("OnLevelWasLoaded", &SceneLoadManager::OnLevelWasLoaded);
}

void BindViewer(const Module& globals)
{
    globals.Class<VSUtils>("VSUtils")
        .Constructor<>()
        .Function("GetPackageSceneNameList()", &VSUtils::GetPackageSceneNameList)
        .Function("LoadAsset(assetName)", &VSUtils::LoadAsset)
        .Function("GetGameObjectByPath(assetName)", &VSUtils::LoadAsset)
        .Function("getGameObjectInParentByPath(path, parent)", &VSUtils::getGameObjectInParentByPath)
        .Function("getGameObjectInParentByName(name, parent)", &VSUtils::getGameObjectInParentByName)
        .Function("LoadScene(scene, function)", &VSUtils::LoadScene)
        .Function("RealLoadScene(scene, function)", &VSUtils::RealLoadScene);
}

} // namespace

void BindCore(const Module& globals)
{
    BindStateMachine(globals.Path("FSM"));
    BindGameManager(globals);
    BindLookups(globals);
    BindSceneLoader(globals);
    BindViewer(globals);
}

} // namespace dischost
