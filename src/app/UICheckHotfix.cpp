/*
 * Drives the start-up panel: its hint, dots, bar and character animation, and the content check
 * that it owns. CheckHotfix starts a check, OnUpdate steps it each frame, and CheckComplte either
 * shows the download or loads the manifest and tells the hot-update state. Only State::Checking
 * lets a check advance, so switching to another state pauses it. The panel itself is found through
 * a global handle.
 */
#include "app/UICheckHotfix.h"

#include "app/BootStates.h"
#include "content/DataFolder.h"
#include "content/ResourcesManager.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Error.h"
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
        // The state is looked up when the manifest is ready, not when it is requested; if the
        // machine has left the hot update by then, nothing is reported.
        if (const auto state = GameStateHotUpdate::Current())
            state->HotUpdateCompleted();
    });
}

} // namespace

UICheckHotfix& UICheckHotfix::CreatePanel()
{
    constexpr std::string_view kLayout = "Internal/Prefabs/UICheckHotfix";
    const SceneObject* canvas = SceneObject::Find("2DCanvas");
    const auto layout = Global<AssetLibrary>().Builtin<Template>(kLayout);
    if (!layout)
        Fail("there is no template {}", kLayout);
    // Without a 2DCanvas the panel is made with no parent.
    SceneObject& copy = layout->Instantiate(canvas ? &canvas->transform() : nullptr);
    auto* panel = copy.GetComponent<UICheckHotfix>();
    if (!panel) {
        // The copy is already in the scene, so it is removed before failing, or each further try
        // would leave another behind.
        copy.DestroyNow();
        Fail("the template {} has no UICheckHotfix", kLayout);
    }
    copy.transform().SetAsFirstSibling();
    return *panel;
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
    // The new check is constructed before the assignment destroys the old one. Its callback holds
    // a bare this, which relies on the panel owning the check and dropping it in OnDestroy.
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
    // The check ends before the folder is emptied, so that it does not go on working with files
    // that are being removed.
    hotfix_.reset();
    DataFolder::Clear();
}

void UICheckHotfix::OnDetroy()
{
    // The tracks are reached through armatureView, so the listener has to be removed before that
    // handle is cleared.
    if (SkeletonTracks* tracks = characterTracks())
        tracks->onComplete.Remove(this);
    armatureView = nullptr;
    // It lasts until the end of the frame, and a restart before then must not give it a check.
    if (Handle<UICheckHotfix>& instance = Global<Handle<UICheckHotfix>>(); instance.get() == this)
        instance = nullptr;
    Destroy(sceneObject());
}

void UICheckHotfix::Declare(Fields& fields)
{
    fields("armatureView", armatureView);
    fields("hintText", hintText);
    fields("dotText", dotText);
    fields("progressBar", progressBar);
    fields("inputHost", inputHost);
    fields("inputPost", inputPost);
}

void UICheckHotfix::OnStart()
{
    SkeletonTracks* tracks = characterTracks();
    if (!tracks)
        return;
    const auto listener = [panel = Handle(this)](const std::shared_ptr<TrackEntry>& entry) {
        if (panel)
            panel->OnStateChangeComplete(*entry);
    };
    tracks->onComplete.Add(listener, this);
    armatureView->ChangeState("enter", false, 0, 0);
}

void UICheckHotfix::OnUpdate()
{
    StepDots();
    // The dots and the time run in every state, also before a check begins.
    timeCount_ += Global<Clock>().deltaTime();
    if (state_ != State::Checking || !hotfix_)
        return;
    if (progressBar)
        progressBar->SetFillAmount(
            timeCount_ <= kHeadStart ? timeCount_ : kHeadStart + (1 - kHeadStart) * hotfix_->curCopyPercent());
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
    // A missing bar, or one without a parent, is left alone.
    if (const Transform* bar = progressBar ? progressBar->transform().parent() : nullptr)
        bar->sceneObject().SetActive(shown);
}

void UICheckHotfix::CheckComplte(HotfixState state)
{
    // Any state but NeedDown completes the check.
    if (state != HotfixState::NeedDown)
        return CompleteHotfix();
    // Passing state_ back changes only the hint; the state has to stay Checking for OnUpdate to go
    // on with the download.
    Show(state_, "Downloading");
    ShowBar(true);
}

SkeletonTracks* UICheckHotfix::characterTracks() const
{
    return armatureView && armatureView->m_SkeletonGraphic ? &armatureView->m_SkeletonGraphic->animationState()
                                                           : nullptr;
}

void UICheckHotfix::OnStateChangeComplete(const TrackEntry& entry)
{
    // The entrance plays once and its end starts the looping idle; the name test keeps the end of
    // each idle round from starting it afresh.
    if (armatureView && entry.animationName() == "enter")
        armatureView->ChangeState("idle", true, 0, 0);
}

void UICheckHotfix::StepDots()
{
    timer_ += Global<Clock>().deltaTime();
    if (timer_ < kDotStep)
        return;
    // The excess over kDotStep is dropped, so a long frame moves the dots by one step only.
    timer_ = 0;
    // The counter gives 0, 1, 2, 3 and then 0 dots again. It goes on while the picker is open,
    // though the text then stays as it is.
    if (state_ != State::SelectServer && dotText)
        dotText->SetText(std::string(index_ % 4, '.'));
    ++index_;
}

} // namespace dischost
