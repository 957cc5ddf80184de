#pragma once

#include "content/Hotfix.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/TextField.h"

namespace dischost {

/// The panel that shows from launch until the scripts take over, and that they reuse for loading steps of their own.
/// It owns the content check, and hands on to the boot state machine when that is done.
class UICheckHotfix final : public Component {
public:
    enum class State { SelectServer, Connecting, Checking, Loading, Clearing };

    /// A script may replace any of these, or do without it.
    Handle<Text> hintText;
    /// From none to three, behind the hint.
    Handle<Text> dotText;
    /// Its parent is shown and hidden with it. Only a check fills it.
    Handle<Image> progressBar;
    /// The server picker and its marker, found when it first opens.
    Handle<SceneObject> selectBG;
    Handle<Image> Img_Selected;
    /// The picker's host and port of the game server.
    Handle<InputField> inputHost;
    Handle<InputField> inputPost;

    /// A new panel, beneath everything else on "2DCanvas".
    static UICheckHotfix& CreatePanel();
    /// Made on first use, and again after it was destroyed.
    static UICheckHotfix& Instance();

    State state() const { return state_; }

    /// Starts a check of the content, in place of one that is running.
    void CheckHotfix();
    void CheckLogin();
    void LoadLogin();
    /// Ends a running check and throws all content away. The next check starts from the package.
    void ForceClearAll();
    /// Opens the developers' server picker.
    void SelectServer();
    /// Does what the picker's button of that object's name does.
    void OnClick(const SceneObject& button);
    /// Destroys the panel.
    void OnDetroy();

    void Declare(Fields& fields) override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override { hotfix_.reset(); }

private:
    void Show(State state, std::string hint);
    void ShowBar(bool shown);
    void CheckComplte(HotfixState state);
    void StepDots();

    void ConnectPicker();
    void ChooseServer(int serverType);
    void ConfirmServer();
    void ClearCache();

    State state_ = State::SelectServer;
    std::unique_ptr<Hotfix> hotfix_;
    float timer_ = 0;
    float timeCount_ = 0;
    unsigned index_ = 0;
    int serverTypeStart_ = 0;
};

} // namespace dischost
