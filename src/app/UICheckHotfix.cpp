#include "app/UICheckHotfix.h"

#include "app/BootStates.h"
#include "content/DataFolder.h"
#include "content/ResourcesManager.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsManager.h"
#include "engine/base/Clock.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "services/PageJumpBlog.h"

namespace dischost {
namespace {

constexpr float kDotStep = 0.8f;
/// The bar fills this far by itself, in as many seconds, and the files make up the rest.
constexpr float kHeadStart = 0.5f;
constexpr int kDevServer = 3;

void CompleteHotfix()
{
    ResourcesManager::LoadManifest([] {
        if (const auto state = GameStateHotUpdate::Current())
            state->HotUpdateCompleted();
    });
}

} // namespace

UICheckHotfix& UICheckHotfix::CreatePanel()
{
    const SceneObject* canvas = SceneObject::Find("2DCanvas");
    const auto layout = Global<AssetLibrary>().Builtin<Template>("Internal/Prefabs/UICheckHotfix");
    SceneObject& panel = layout->Instantiate(canvas ? &canvas->transform() : nullptr);
    panel.transform().SetAsFirstSibling();
    return *panel.GetComponent<UICheckHotfix>();
}

UICheckHotfix& UICheckHotfix::Instance()
{
    Handle<UICheckHotfix>& instance = Global<Handle<UICheckHotfix>>();
    if (!instance)
        instance = CreatePanel();
    return *instance;
}

void UICheckHotfix::CheckHotfix()
{
    // The scripts may have hidden the panel, and a check only goes on while it gets its frames.
    sceneObject().SetActive(true);
    Show(State::Checking, "checking for updates", false);
    PageJumpBlog::Instance().OnJump("UICheckHotfix", "hotfix", true);
    hotfix_ = std::make_unique<Hotfix>();
    hotfix_->CheckFirstGame([this](HotfixState state) { CheckComplte(state); });
}

void UICheckHotfix::CheckLogin()
{
    Show(State::Connecting, "Connecting to server", false);
    PageJumpBlog::Instance().OnAppStart();
    PageJumpBlog::Instance().OnPush("UIConnectServer", "loading", true);
}

void UICheckHotfix::LoadLogin()
{
    Show(State::Loading, "LOADING", true);
}

void UICheckHotfix::ForceClearAll()
{
    Show(State::Clearing, "Clearing", false);
    hotfix_.reset();
    DataFolder::Clear();
}

void UICheckHotfix::SelectServer()
{
    Show(State::SelectServer, "Select server", status_.barShown);
    GameManager::Instance().serverType = PlayerPrefsManager::GetInt("api_server_type", kDevServer);
}

void UICheckHotfix::OnDetroy()
{
    // It lasts until the end of the frame, and a restart before then must not give it a check.
    if (Handle<UICheckHotfix>& instance = Global<Handle<UICheckHotfix>>(); instance.get() == this)
        instance = nullptr;
    Destroy(sceneObject());
}

void UICheckHotfix::OnUpdate()
{
    StepDots();
    timeCount_ += Global<Clock>().deltaTime();
    if (status_.state != State::Checking || !hotfix_)
        return;
    status_.barFill = timeCount_ <= kHeadStart ? timeCount_ : kHeadStart + (1 - kHeadStart) * hotfix_->curCopyPercent();
    hotfix_->Update();
}

void UICheckHotfix::Show(State state, std::string hint, bool barShown)
{
    status_.state = state;
    status_.hint = std::move(hint);
    status_.barShown = barShown;
}

void UICheckHotfix::CheckComplte(HotfixState state)
{
    if (state == HotfixState::NeedDown)
        Show(status_.state, "Downloading", true);
    else
        CompleteHotfix();
}

void UICheckHotfix::StepDots()
{
    timer_ += Global<Clock>().deltaTime();
    if (timer_ < kDotStep)
        return;
    timer_ = 0;
    if (status_.state != State::SelectServer)
        status_.dots.assign(index_ % 4, '.');
    ++index_;
}

} // namespace dischost
