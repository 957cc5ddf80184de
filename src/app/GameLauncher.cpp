/*
 * Brings the game up from the first launcher that starts and drives it from then on. OnStart
 * claims instance(), gives GameManager its states, pump and restart, and starts the services.
 * Later callbacks check IsTheInstance before they touch GameManager, whose pump runs the queued
 * actions and the network. OnDestroy tells the scripts of the end and takes down what cannot be
 * started twice.
 */
#include "app/GameLauncher.h"

#include "app/BootStates.h"
#include "app/Restart.h"
#include "content/SceneHotfixManager.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/SystemInfoHelper.h"
#include "core/Utils.h"
#include "core/lua/LuaFileManager.h"
#include "engine/assets/Fields.h"
#include "engine/base/Application.h"
#include "engine/scene/SceneObject.h"
#include "net/HttpManager.h"
#include "net/HttpRequestHelper.h"
#include "net/KCPManager.h"
#include "net/TcpClientHelper.h"
#include "services/AppleSignInManager.h"
#include "services/FacebookManager.h"
#include "services/FirebaseManager.h"
#include "services/LogHelper.h"
#include "services/NativeIAPUtils.h"

namespace dischost {
namespace {

/// The main loop after the state machine. An action that throws skips the rest of it.
void Pump(ActionQueue& actions)
{
    // The hotfix manager comes ahead of the queue, so an action that throws cannot hold it up; the
    // network then waits for a later call.
    SceneHotfixManager::Instance().Update();
    actions.Drain();
    HttpManager::Update();
    TcpClientHelper::OnUpdate();
    KCPManager::OnUpdate();
}

void ConnectGameManager()
{
    InstallBootStates();
    GameManager::Instance().pump = Pump;
    GameManager::Instance().restart = Restart;
}

void StartMessaging()
{
    // Play services are asked about only on Android; on other platforms messaging starts without
    // the question.
    if (SystemInfoHelper::getPlatform() != SystemInfoHelper::Android ||
        GoogleOrlicIABNativeFunction::CheckPlayServiceAvailable())
        FirebaseManager::Instance().InitFirebaseMessage();
}

void RecordInstallDate()
{
    // A missing date reads as -1, so the date is written at the first launch and kept at later
    // ones.
    if (PlayerPrefsManager::GetFloat(PlayerPrefsManager::FIRST_INSTALL_DATE, -1) < 0)
        PlayerPrefsManager::SetFloat(PlayerPrefsManager::FIRST_INSTALL_DATE, static_cast<float>(Utils::GetTimeStamp()));
}

} // namespace

Handle<GameLauncher>& GameLauncher::instance()
{
    return Global<Handle<GameLauncher>>();
}

void GameLauncher::Declare(Fields& fields)
{
    fields("gameStates", gameStates);
}

void GameLauncher::OnStart()
{
    // A surplus launcher stops here, before it can survive scene loads or start the services
    // again.
    if (instance())
        return;
    sceneObject().SurviveSceneLoads();
    instance() = *this;
    // This comes before Init, so that the state factory, the pump and the restart are in place
    // when the states are set up.
    ConnectGameManager();
    HttpRequestHelper::Instance().logEvent = LogHelper::LogFixLogOnBigQuery;

    NativeIAPUtils::SetNativeLanguage();
    GameManager::Instance().Init(gameStates);
    Global<Application>().targetFrameRate = 60;
    Global<FacebookManager>().Init();
    HttpManager::GetCountryCode();
    LogHelper::LogFirebaseEvent("game_start");
    Global<Application>().sleepTimeout = -2;
    StartMessaging();
    RecordInstallDate();
}

void GameLauncher::OnUpdate()
{
    // Without this check a second launcher would advance GameManager twice in a frame.
    if (!IsTheInstance())
        return;
    GameManager::Instance().Update();
    Global<AppleSignInManager>().appleSignInUpdate();
}

void GameLauncher::OnFixedUpdate()
{
    if (IsTheInstance())
        GameManager::Instance().FixedUpdate();
}

void GameLauncher::OnFocus(bool focused)
{
    if (IsTheInstance())
        LuaFileManager::Call("OnApplicationFocus", focused);
}

void GameLauncher::OnDestroy()
{
    LuaFileManager::Call("OnApplicationQuit");
    // Neither of these comes back, so a surplus launcher that goes with its scene must leave them alone.
    if (IsTheInstance()) {
        HttpRequestHelper::Destroy();
        FirebaseManager::Instance().RemoveFirebaseMessage();
    }
}

} // namespace dischost
