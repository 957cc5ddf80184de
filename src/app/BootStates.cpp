#include "app/BootStates.h"

#include "app/GameLauncher.h"
#include "app/ScriptStart.h"
#include "app/viewer/PackagedContent.h"
#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "engine/base/Application.h"
#include "engine/storage/Files.h"

namespace dischost {
namespace {

Task CopyPackagedBundles()
{
    co_await NextFrame{};
    const std::string from = PackagedContent::Folder();
    for (const std::string& name : Files::List(from))
        Files::Write(Global<Application>().dataFolder + "/" + name, Files::Read(from + "/" + name));
    if (const auto state = GameStateHotUpdate::Current())
        state->HotUpdateCompleted();
}

} // namespace

void GameStateLauncher::StateEnter(const StateArguments& arguments)
{
    StateBase::StateEnter(arguments);
    ChangeState(StateType::GAME_STATE_HOT_UPDATE);
}

void GameStateHotUpdate::StateEnter(const StateArguments& arguments)
{
    StateBase::StateEnter(arguments);
    CoroutineManager::StartCoroutine(CopyPackagedBundles());
}

std::shared_ptr<GameStateHotUpdate> GameStateHotUpdate::Current()
{
    const std::shared_ptr<StateMachine>& machine = GameManager::Instance().stateMachine;
    return machine ? std::dynamic_pointer_cast<GameStateHotUpdate>(machine->GetCurrentState()) : nullptr;
}

void GameStateHotUpdate::HotUpdateCompleted()
{
    ChangeState(StateType::GAME_STATE_LUA_STATE);
}

void GameStateLuaState::StateEnter(const StateArguments& arguments)
{
    StartScripts(*GameLauncher::instance(), Global<Application>().dataFolder,
                 [&] { StateBase::StateEnter(arguments); });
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
