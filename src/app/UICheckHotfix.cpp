#include "app/UICheckHotfix.h"

#include "app/BootStates.h"
#include "content/DataFolder.h"
#include "content/ResourcesManager.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "services/PageJumpBlog.h"

namespace dischost {
namespace {

constexpr float kDotStep = 0.8f;
/// The bar fills this far by itself, in as many seconds, and the files make up the rest.
constexpr float kHeadStart = 0.5f;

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
    Show(State::Checking, "checking for updates");
    ShowBar(false);
    PageJumpBlog::Instance().OnJump("UICheckHotfix", "hotfix", true);
    hotfix_ = std::make_unique<Hotfix>();
    hotfix_->CheckFirstGame([this](HotfixState state) { CheckComplte(state); });
}

void UICheckHotfix::CheckLogin()
{
    Show(State::Connecting, "Connecting to server");
    ShowBar(false);
    PageJumpBlog::Instance().OnAppStart();
    PageJumpBlog::Instance().OnPush("UIConnectServer", "loading", true);
}

void UICheckHotfix::LoadLogin()
{
    Show(State::Loading, "LOADING");
    ShowBar(true);
}

void UICheckHotfix::ForceClearAll()
{
    Show(State::Clearing, "Clearing");
    ShowBar(false);
    hotfix_.reset();
    DataFolder::Clear();
}

void UICheckHotfix::OnDetroy()
{
    // It lasts until the end of the frame, and a restart before then must not give it a check.
    if (Handle<UICheckHotfix>& instance = Global<Handle<UICheckHotfix>>(); instance.get() == this)
        instance = nullptr;
    Destroy(sceneObject());
}

void UICheckHotfix::Declare(Fields& fields)
{
    fields("hintText", hintText);
    fields("dotText", dotText);
    fields("progressBar", progressBar);
    fields("inputHost", inputHost);
    fields("inputPost", inputPost);
}

void UICheckHotfix::OnUpdate()
{
    StepDots();
    timeCount_ += Global<Clock>().deltaTime();
    if (state_ != State::Checking || !hotfix_)
        return;
    if (progressBar)
        progressBar->SetFillAmount(timeCount_ <= kHeadStart ? timeCount_ : kHeadStart + (1 - kHeadStart) * hotfix_->curCopyPercent());
    hotfix_->Update();
}

void UICheckHotfix::OnLateUpdate()
{
    // The dots are anchored to the right edge of the hint, which a script may have reworded.
    if (hintText && dotText && dotText->transform().parent() == &hintText->transform())
        hintText->transform().SetSize({hintText->preferredWidth(), hintText->transform().rect().height});
}

void UICheckHotfix::Show(State state, std::string hint)
{
    state_ = state;
    if (hintText)
        hintText->SetText(std::move(hint));
}

void UICheckHotfix::ShowBar(bool shown)
{
    if (const Transform* bar = progressBar ? progressBar->transform().parent() : nullptr)
        bar->sceneObject().SetActive(shown);
}

void UICheckHotfix::CheckComplte(HotfixState state)
{
    if (state != HotfixState::NeedDown)
        return CompleteHotfix();
    Show(state_, "Downloading");
    ShowBar(true);
}

void UICheckHotfix::StepDots()
{
    timer_ += Global<Clock>().deltaTime();
    if (timer_ < kDotStep)
        return;
    timer_ = 0;
    if (state_ != State::SelectServer && dotText)
        dotText->SetText(std::string(index_ % 4, '.'));
    ++index_;
}

} // namespace dischost
