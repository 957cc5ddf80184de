#pragma once

#include "engine/canvas/Text.h"

#include <functional>

namespace dischost {

/// Shows the one modal message box. A request that comes while it is showing, even from its own callback, is dropped
/// with its callbacks. Both throw when the scene has no "LayerHighest".
class PromptManager {
public:
    using Callback = std::function<void()>;

    static void ShowMessageBox(std::string title, std::string content, std::string btnText, Callback callBack);

    /// The first three "%s" of `content` show the hours, minutes and seconds that are left, in real time. At the end
    /// the box closes with `timeUpCallBack` instead. Throws for a negative time, or a brace in `content`.
    static void ShowCountDownMessageBox(std::string title, std::string content, int timeLeft, std::string btnText,
                                        Callback callBack, Callback timeUpCallBack);
};

/// The component on the message box. Its buttons send it "OK" or "Close".
class UIMessageBox final : public Component {
public:
    using Callback = PromptManager::Callback;

    /// The box on the screen, or null.
    static UIMessageBox* Instance();

    Handle<Text> titleText;
    Handle<Text> contentText;
    Handle<Text> okBtnText;
    /// Takes the size of the text, which wraps at the width of its parent.
    Handle<Transform> contentTrans;
    /// If set, it grows by as much as the text is higher than that parent.
    Handle<Transform> window;

    bool OnShow() const { return onShow_; }

    void SetData(std::string title, std::string content, std::string btnText, Callback callBack);
    void SetData(std::string title, std::string content, int timeLeftSec, std::string btnText, Callback callBack,
                 Callback timeUpCallBack);
    /// Runs the callback and closes, even if that throws.
    void OK() { Finish(std::move(callBack_)); }
    void Close() { OK(); }

    void Declare(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;
    bool OnMessage(std::string_view message, std::string_view text) override;

private:
    struct CountDown {
        std::string format;
        double end; ///< in real time
        Callback timeUp;
    };

    void FitToText();
    void Finish(Callback callback);

    Callback callBack_;
    std::optional<CountDown> countDown_;
    bool onShow_ = false;
};

} // namespace dischost
