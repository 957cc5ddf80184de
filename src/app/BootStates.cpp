/*
 * Defines what the boot states do on entry and makes them by type, through the function that
 * InstallBootStates puts into the global StateFactory. The launcher state passes straight on to
 * the hot update, which leaves the work to UICheckHotfix. HotUpdateCompleted then checks again,
 * asks for a repair or changes to the Lua state, which starts the scripts on whichever launcher
 * there is.
 */
#include "app/BootStates.h"

#include "app/GameLauncher.h"
#include "app/ScriptStart.h"
#include "app/UICheckHotfix.h"
#include "app/viewer/VSLauncher.h"
#include "content/PathConst.h"
#include "content/ResourcesManager.h"
#include "content/SceneHotfixManager.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsManager.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"

namespace dischost {
namespace {

/// The component that carries the scripts' looper and tasks, in either mode.
Component& ScriptLauncher()
{
    // The game's launcher is asked first, and the viewer's counts only in its absence.
    if (GameLauncher* launcher = GameLauncher::instance().get())
        return *launcher;
    if (VSLauncher* viewer = VSLauncher::Instance().get())
        return *viewer;
    throw std::logic_error("the scripts start only under a launcher");
}

} // namespace

void GameStateLauncher::StateEnter(const StateArguments& arguments)
{
    // The base class hears of the entry before the change, so this state is entered before it is
    // left.
    StateBase::StateEnter(arguments);
    ChangeState(StateType::GAME_STATE_HOT_UPDATE);
}

void GameStateHotUpdate::StateEnter(const StateArguments& arguments)
{
    StateBase::StateEnter(arguments);
    UICheckHotfix::Instance().CheckHotfix();
}

std::shared_ptr<GameStateHotUpdate> GameStateHotUpdate::Current()
{
    const std::shared_ptr<StateMachine>& machine = GameManager::Instance().stateMachine;
    // Null when there is no machine yet, when it has no current state, and when that state is of
    // another type.
    return machine ? std::dynamic_pointer_cast<GameStateHotUpdate>(machine->GetCurrentState()) : nullptr;
}

void GameStateHotUpdate::HotUpdateCompleted()
{
    ResourcesManager::ClearLocalDataContent();
    // With the flag at 1 the check starts over and nothing below runs, so the scripts do not start
    // on this call.
    if (PlayerPrefsManager::GetInt(PlayerPrefsManager::ASSETS_FILE_DIRTY) == 1)
        return UICheckHotfix::Instance().CheckHotfix();

    const auto askForRepair = [] { ResourcesManager::Instance().OnResourceLoadError(); };
    // The handler is in place before the lists are pulled. It captures nothing, so it may outlive
    // this state.
    ResourcesManager::onLoadAssetBundleError() = askForRepair;
    PageJumpBlog::Instance().OnJump("WebLogin", "HotUpdateCompleted", true);
    // An exception while the lists are pulled leads to the repair instead of the Lua state.
    if (Log::Failures([] { SceneHotfixManager::Instance().PullAllFileList({}); }))
        ChangeState(StateType::GAME_STATE_LUA_STATE);
    else
        askForRepair();
}

void GameStateLuaState::StateEnter(const StateArguments& arguments)
{
    // In the viewer the scripts are running already, and the start only enters the state's module.
    StartScripts(ScriptLauncher(), Global<Application>().dataFolder, PathConst::InDataFolder(PathConst::fileListName),
                 [&] { StateBase::StateEnter(arguments); });
}

void GameStateSelectServer::StateEnter(const StateArguments& arguments)
{
    StateBase::StateEnter(arguments);
    UICheckHotfix::Instance().SelectServer();
}

void InstallBootStates()
{
    Global<StateFactory>().CreateState = CreateBootState;
}

std::shared_ptr<StateBase> CreateBootState(StateType type)
{
    switch (type) {
    case StateType::GAME_STATE_LAUNCHER: return std::make_shared<GameStateLauncher>();
    case StateType::GAME_STATE_LUA_STATE: return std::make_shared<GameStateLuaState>();
    case StateType::GAME_STATE_HOT_UPDATE: return std::make_shared<GameStateHotUpdate>();
    case StateType::GAME_STATE_SELECT_SERVER: return std::make_shared<GameStateSelectServer>();
    default: return nullptr;
    }
}

} // namespace dischost
