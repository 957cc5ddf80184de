/*
 * Takes down what the scripts built, one subsystem after another, and sends the state machine back
 * to the content check. The UI goes while the Lua state still exists, and a clean-cache restart
 * empties the data folder only after the bundles are disposed of and the tasks stopped.
 */
#include "app/Restart.h"

#include "app/GameLauncher.h"
#include "app/SceneLoadManager.h"
#include "app/UICheckHotfix.h"
#include "app/viewer/VSLauncher.h"
#include "content/ResourcesManager.h"
#include "content/SceneHotfixManager.h"
#include "core/CoroutineManager.h"
#include "core/UiRoot.h"
#include "core/Utils.h"
#include "core/lua/LuaFileManager.h"
#include "engine/tween/Tweens.h"
#include "net/KCPManager.h"
#include "net/TcpClientHelper.h"

namespace dischost {
namespace {

void DestroyScriptUi()
{
    UiRoot::ClearLayers();
    if (Transform* canvas = UiRoot::FindCanvas("3DCanvas"))
        DestroyChildren(*canvas);
}

void EndLuaState()
{
    LuaFileManager::Instance().DestroyLuaState();
    // StartScripts compares this flag before and after Init, so the next start counts as a first
    // one only if it is false again.
    LuaFileManager::Instance().HasInit = false;
}

void StopTasks()
{
    Tweens::DropAll();
    CoroutineManager::Instance().StopAllTasks();
    if (GameLauncher::instance())
        GameLauncher::instance()->StopAllTasks();
    if (VSLauncher::Instance())
        VSLauncher::Instance()->StopAllTasks();
    // The waiting request is not a task yet, so StopAllTasks does not reach it; left in place, a
    // later Update would load its scene.
    Global<SceneLoadManager>().DropWaitingRequest();
}

void CheckContentAgain()
{
    // Forced, because a check that was under way has just been stopped with the other tasks.
    if (const auto machine = GameManager::Instance().stateMachine)
        machine->ForceChangeState(StateType::GAME_STATE_HOT_UPDATE);
}

} // namespace

void TearDownScripts(RestartKind kind)
{
    DestroyScriptUi();
    ProtocolFactory::Instance().ClearLoadedProtocol();
    EndLuaState();
    ResourcesManager::Dispose();
    SceneHotfixManager::Instance().Dispose();
    StopTasks();
    if (kind == RestartKind::CleanCache)
        UICheckHotfix::Instance().ForceClearAll();
    KCPManager::CloseAllConnection();
    TcpClientHelper::CloseAllConnection();
    Utils::DestroyAllSound();
}

void Restart(RestartKind kind)
{
    TearDownScripts(kind);
    CheckContentAgain();
}

} // namespace dischost
