/*
 * Binds the core of the application for scripts: the state machine and its states, the game
 * manager, the lookup hooks, the scene loader and the viewer helpers. The Convert specializations
 * come first because the bindings below rely on them to turn Lua values into state configurations.
 * A script may give a configuration as a bound object or as a plain table; Configurations gathers
 * a list of them for a new machine or for GameManager's Init, and GivenConfiguration carries a
 * single one to a state's setter.
 */
#include "app/SceneLoadManager.h"
#include "app/bindings/Areas.h"
#include "app/viewer/VSUtils.h"
#include "core/GameManager.h"
#include "core/lua/ScriptLookups.h"

namespace dischost {

/// A configuration that a state holds, which a script can change in place, or a plain table:
/// {stateType = FSM.StateType.GAME_STATE_LAUNCHER, enableLua = true}
template <>
struct Convert<StateBaseConfigure> {
    static constexpr bool kIsBoundClass = true;

    static std::string Name(const BindingTable&) { return "{stateType, enableLua}"; }

    // Pushes a fresh copy, so what a script changes in it does not reach the original.
    // ConfigurationOf is the way to hand out a configuration that stays tied to its state.
    static void Push(lua_State* L, const StateBaseConfigure& configuration)
    {
        detail::PushShared(L, std::make_shared<StateBaseConfigure>(configuration));
    }

    static bool Read(lua_State* L, int index, StateBaseConfigure& configuration)
    {
        // A bound object is tried first and copied by value; later changes to it do not affect the
        // result.
        if (const auto* held = detail::ToObject<StateBaseConfigure>(L, index)) {
            configuration = *held;
            return true;
        }
        // Neither an object nor a table: report failure and leave the output as it was.
        if (!lua_istable(L, index))
            return false;
        const LuaTableRef table(L, index);
        // A missing enableLua reads as an empty optional, which does not equal true, so {stateType
        // = s} gives enableLua = false. stateType has no such fallback here.
        configuration = {table.Get<StateType>("stateType"), table.Get<std::optional<bool>>("enableLua") == true};
        return true;
    }
};

namespace {

/// The configurations of a machine, in which an empty entry (false or nil) is skipped.
struct Configurations {
    std::vector<StateBaseConfigure> list;
};

/// A configuration to set on a state, which a bound class as such would take only as a host object.
struct GivenConfiguration {
    StateBaseConfigure value;
};

} // namespace

template <>
struct Convert<Configurations> {
    static std::string Name(const BindingTable& table) { return "{" + Convert<StateBaseConfigure>::Name(table) + "}"; }

    // Reads the entries in order into the list. The test for an empty entry comes before
    // emplace_back, so {a, false, b} gives two configurations and no blank one between them. In
    // Lua only nil and false count as false: an entry of 0 is not skipped but fails as a
    // configuration. An entry that fails has already been appended, so the list is meaningful only
    // when this returns true.
    static bool Read(lua_State* L, int index, Configurations& configurations)
    {
        return detail::ReadSequence(L, index, [&](int at) {
            if (!lua_toboolean(L, at))
                return true;
            return Convert<StateBaseConfigure>::Read(L, at, configurations.list.emplace_back());
        });
    }
};

template <>
struct Convert<GivenConfiguration> {
    static std::string Name(const BindingTable& table) { return Convert<StateBaseConfigure>::Name(table); }

    // Takes the same two forms as the entries of a list, an object or a table, as it uses the same
    // reader.
    static bool Read(lua_State* L, int index, GivenConfiguration& given)
    {
        return Convert<StateBaseConfigure>::Read(L, index, given.value);
    }
};

namespace {

/// A state always has a configuration, which the scripts share with it.
NotNil<std::shared_ptr<StateBaseConfigure>> ConfigurationOf(const std::shared_ptr<StateBase>& state)
{
    return {std::shared_ptr<StateBaseConfigure>(state, &state->stateConfigure)};
}

// Assigns into the existing member instead of replacing an object, so pointers handed out earlier
// by ConfigurationOf see the new values. The given object itself does not become tied to the
// state.
void SetConfiguration(StateBase& state, const GivenConfiguration& given)
{
    state.stateConfigure = given.value;
}

// The list holds no gaps by now, as empty entries were dropped while it was read. It may be empty,
// for instance when a script passes {}.
std::shared_ptr<StateMachine> NewStateMachine(const Configurations& configurations)
{
    return std::make_shared<StateMachine>(configurations.list);
}

void BindStateMachine(const Module& fsm)
{
    // One shared default for the calls below that take entry arguments: ChangeState(next) in a
    // script acts as ChangeState(next, StateArguments{}).
    const Defaults noArguments(StateArguments{});
    fsm.Enum<StateType>("StateType");

    // Not one of the classes that a script looks for, but the value of a state's configuration, shared with it.
    fsm.Class<StateBaseConfigure>("StateBaseConfigure")
        .Lazy()
        .Field("stateType", &StateBaseConfigure::stateType)
        .Field("enableLua", &StateBaseConfigure::enableLua);

    // Reading stateConfigure gives the live configuration, while assigning it copies values in, so
    // state.stateConfigure.enableLua = true and assigning a whole table both change the state
    // itself.
    fsm.Class<StateBase>("StateBase")
        .Method("StateEnter(arguments)", &StateBase::StateEnter, noArguments)
        .Method("StateUpdate(stateTime)", &StateBase::StateUpdate)
        .Method("StateFixedUpdate(stateTime)", &StateBase::StateFixedUpdate)
        .Method("StateEnd(stateTime)", &StateBase::StateEnd)
        .Property("stateConfigure", &ConfigurationOf, &SetConfiguration);

    // Scripts create a machine through New, not a constructor, so that the list passes through
    // Configurations. currentStateType and onlineState are plain fields: assigning them from a
    // script runs no transition, unlike ChangeState.
    fsm.Class<StateMachine>("StateMachine")
        .Function("New(configurations)", &NewStateMachine)
        .Method("Update()", &StateMachine::Update)
        .Method("FixedUpdate()", &StateMachine::FixedUpdate)
        .Method("GetCurrentState()", &StateMachine::GetCurrentState)
        .Method("ChangeState(next, arguments)", &StateMachine::ChangeState, noArguments)
        .Method("ForceChangeState(next, arguments)", &StateMachine::ForceChangeState, noArguments)
        .Method("BreakState(next, arguments)", &StateMachine::BreakState, noArguments)
        // Like the entry arguments of the other moves, these may be left out; they are not used.
        .Method(
            "ResumeToBrokenState(arguments)", [](StateMachine& machine, LuaValue) { machine.ResumeToBrokenState(); },
            Defaults(nullptr))
        .Method("Pause()", &StateMachine::Pause)
        .Method("Resume()", &StateMachine::Resume)
        .Method("Destroy()", &StateMachine::Destroy)
        .Field("currentStateType", &StateMachine::currentStateType)
        .Field("onlineState", &StateMachine::onlineState);
}

// No constructor is bound, so scripts work with the object from Instance(). Init unwraps the list
// that Configurations has read. InitCameraStateMachine accepts a number and has no effect. isTest
// and serverType are static and need no object.
void BindGameManager(const Module& globals)
{
    globals.Class<GameManager>("GameManager")
        .Instance()
        .Method("Init(gameStates)",
                [](GameManager& manager, const Configurations& gameStates) { manager.Init(gameStates.list); })
        .Method("Update()", &GameManager::Update)
        .Method("FixedUpdate()", &GameManager::FixedUpdate)
        .Method("AddActionDoInMainThread(action)", &GameManager::AddActionDoInMainThread)
        .Method("InitCameraStateMachine(state)", [](GameManager&, int) {})
        .StaticField("isTest", &GameManager::isTest)
        .StaticField("serverType", &GameManager::serverType)
        .Field("defaultGameState", &GameManager::defaultGameState)
        .Field("stateMachine", &GameManager::stateMachine);
}

// Both lookup functions are static fields, so one value serves the whole program, whichever object
// a script has constructed.
void BindLookups(const Module& globals)
{
    globals.Class<CLanguageManager>("CLanguageManager")
        .Constructor<>()
        .StaticField("GetStringByKeyLuaFunc", &CLanguageManager::GetStringByKeyLuaFunc);
    globals.Class<CGlobalDataManager>("CGlobalDataManager")
        .Constructor<>()
        .StaticField("GetGlobalDataByKeyLuaFunc", &CGlobalDataManager::GetGlobalDataByKeyLuaFunc);
}

// Update and the loading calls are bound as functions of the class, so they work without an object
// although a constructor is offered. The two OnLevel hooks are static fields, so an assignment
// replaces what was there before.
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

// LoadAsset and GetGameObjectByPath lead to the same C++ function, so a change to
// VSUtils::LoadAsset shows under both names.
void BindViewer(const Module& globals)
{
    globals.Class<VSUtils>("VSUtils")
        .Constructor<>()
        .Function("GetPackageSceneNameList()", &VSUtils::GetPackageSceneNameList)
        .Function("LoadAsset(assetName)", &VSUtils::LoadAsset)
        .Function("GetGameObjectByPath(path)", &VSUtils::LoadAsset)
        .Function("getGameObjectInParentByPath(path, parent)", &VSUtils::getGameObjectInParentByPath)
        .Function("getGameObjectInParentByName(name, parent)", &VSUtils::getGameObjectInParentByName)
        .Function("LoadScene(scene, function)", &VSUtils::LoadScene)
        .Function("RealLoadScene(scene, function)", &VSUtils::RealLoadScene);
}

} // namespace

// Only the state machine types go under FSM, so scripts write FSM.StateType but plain GameManager.
// They are registered before GameManager, whose stateMachine field hands such a machine to
// scripts.
void BindCore(const Module& globals)
{
    BindStateMachine(globals.Path("FSM"));
    BindGameManager(globals);
    BindLookups(globals);
    BindSceneLoader(globals);
    BindViewer(globals);
}

} // namespace dischost
