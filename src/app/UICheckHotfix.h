#pragma once

#include "content/Hotfix.h"
#include "engine/scene/Component.h"

namespace dischost {

/// The panel that shows from launch until the scripts take over, and that they reuse for loading steps of their own.
/// It owns the content check, and hands on to the boot state machine when that is done.
class UICheckHotfix final : public Component {
public:
    enum class State { SelectServer, Connecting, Checking, Loading, Clearing };

    /// What the panel has to show.
    struct Status {
        State state = State::SelectServer;
        std::string hint;
        /// From none to three, behind the hint.
        std::string dots;
        bool barShown = false;
        /// From 0 to 1. Only a check moves it.
        float barFill = 0;
    };

    /// A new panel, beneath everything else on "2DCanvas".
    static UICheckHotfix& CreatePanel();
    /// Made on first use, and again after it was destroyed.
    static UICheckHotfix& Instance();

    const Status& status() const { return status_; }

    /// Starts a check of the content, in place of one that is running.
    void CheckHotfix();
    void CheckLogin();
    void LoadLogin();
    /// Ends a running check and throws all content away. The next check starts from the package.
    void ForceClearAll();
    void SelectServer();
    /// Destroys the panel.
    void OnDetroy();

    void OnUpdate() override;
    void OnDestroy() override { hotfix_.reset(); }

private:
    void Show(State state, std::string hint, bool barShown);
    void CheckComplte(HotfixState state);
    void StepDots();

    Status status_;
    std::unique_ptr<Hotfix> hotfix_;
    float timer_ = 0;
    float timeCount_ = 0;
    unsigned index_ = 0;
};

} // namespace dischost
