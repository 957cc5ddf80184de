/*
 * Runs the server picker of the start-up panel, from opening it to starting the content check.
 * SelectServer shows it and restores the saved choice, OnClick routes its buttons by object name,
 * and ConfirmServer applies the address and moves the state machine on. A choice goes into
 * GameManager at once but is saved only on confirmation, and only if it differs from
 * serverTypeStart_.
 */
#include "app/GameLauncher.h"
#include "app/UICheckHotfix.h"
#include "content/DataFolder.h"
#include "content/ResourcesManager.h"
#include "content/SceneHotfixManager.h"
#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsManager.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/canvas/Button.h"
#include "net/TcpClientHelper.h"

/// The start-up panel's server picker.
namespace dischost {
namespace {

/// By server type.
constexpr struct {
    std::string_view button;
    float markerY;
} kServers[] = {{"Btn_Product", -3}, {"Btn_SandBox", -95}, {"Btn_Test", -196}, {"Btn_Dev", 87}};
// Also supplies the marker position for a type outside the table.
constexpr int kTestServer = 2;
constexpr int kDevServer = 3;
constexpr float kMarkerX = -180;
constexpr std::string_view kServerTypeKey = "api_server_type";

SceneObject& RequireChild(const SceneObject& parent, std::string_view name)
{
    const Transform* child = parent.transform().Find(name);
    if (!child)
        Fail("\"{}\" has no child \"{}\"", parent.name(), name);
    return child->sceneObject();
}

std::string TextOf(const Handle<InputField>& field)
{
    return field ? field->text() : "";
}

} // namespace

void UICheckHotfix::SelectServer()
{
    Show(State::SelectServer, "Select server");
    if (!selectBG)
        ConnectPicker();
    selectBG->SetActive(true);
    serverTypeStart_ = PlayerPrefsManager::GetInt(kServerTypeKey, kDevServer);
    ChooseServer(serverTypeStart_);
}

void UICheckHotfix::OnClick(const SceneObject& button)
{
    const std::string& name = button.name();
    // The index in kServers is the server type: Btn_SandBox is entry 1, so it selects type 1 and
    // puts the marker at -95.
    for (int type = 0; type < std::ssize(kServers); ++type)
        if (name == kServers[type].button)
            return ChooseServer(type);

    if (name == "Btn_Confirm") {
        ConfirmServer();
    } else if (name == "Btn_Skip") {
        PlayerPrefsManager::SetInt(PlayerPrefsManager::NEW_BEE, 0);
        PlayerPrefsManager::Save();
    } else if (name == "Btn_ClearPrefs") {
        PlayerPrefsManager::ClearAll();
        // Opening the picker again rereads the saved type, which falls back to kDevServer once its
        // key is gone.
        SelectServer();
    } else if (name == "Btn_ClearCache") {
        ClearCache();
    }
}

void UICheckHotfix::ConnectPicker()
{
    selectBG = RequireChild(sceneObject(), "Obj_Select_Server");
    Img_Selected = RequireChild(*selectBG, "Img_Selected").GetComponent<Image>();
    for (Button* button : selectBG->GetComponentsInChildren<Button>(true)) {
        // Listeners are keyed by the panel, so removing its own first keeps a button from
        // answering twice.
        button->onClick.Remove(this);
        button->onClick.Add([panel = Handle(this), button] { panel->OnClick(button->sceneObject()); }, this);
    }
}

void UICheckHotfix::ChooseServer(int serverType)
{
    GameManager::Instance().serverType = serverType;
    // An unknown type, such as 7 from the preferences, is still stored in GameManager; only the
    // marker falls back, as the table has no entry for it.
    const bool known = serverType >= 0 && serverType < std::ssize(kServers);
    if (Img_Selected)
        Img_Selected->transform().SetLocalPosition({kMarkerX, kServers[known ? serverType : kTestServer].markerY, 0});
}

void UICheckHotfix::ConfirmServer()
{
    const std::string host = TextOf(inputHost);
    const std::string portText = TextOf(inputPost);
    const std::optional<int> port = ParseInt(portText);
    // Text that is no number puts the focus back on the field before anything is hidden, stored or
    // started. An empty field passes and keeps the present port, as an empty host keeps the
    // present address. Non-empty text also proves that inputPost exists.
    if (!port && !portText.empty())
        return inputPost->Focus();

    if (selectBG)
        selectBG->SetActive(false);
    TcpClientHelper& links = TcpClientHelper::Instance();
    if (!host.empty())
        links.address = host;
    links.port = port.value_or(links.port);

    GameManager& game = GameManager::Instance();
    if (game.serverType != serverTypeStart_) {
        PlayerPrefsManager::SetInt(kServerTypeKey, game.serverType);
        PlayerPrefsManager::Save();
    }
    if (const auto machine = game.stateMachine)
        machine->ChangeState(StateType::GAME_STATE_HOT_UPDATE);
}

void UICheckHotfix::ClearCache()
{
    // The work waits in the action queue, so the panel may be gone when it runs; hence the handle
    // and the check before hotfix_ is touched. Bundles, stage downloads, tasks and the content
    // check end before the folder is emptied, because they work with what is in it.
    GameManager::Instance().AddActionDoInMainThread([panel = Handle(this)] {
        ResourcesManager::Dispose();
        SceneHotfixManager::Instance().Dispose();
        CoroutineManager::Instance().StopAllTasks();
        if (GameLauncher::instance())
            GameLauncher::instance()->StopAllTasks();
        if (panel)
            panel->hotfix_.reset();
        Log::Info("Cleaning {}", Global<Application>().dataFolder);
        DataFolder::Clear();
    });
}

} // namespace dischost
