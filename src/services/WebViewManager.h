#pragma once

#include "device/WebView.h"
#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

namespace dischost {

class RawImage;
class Texture;

/// What a web sign-in is for, which decides the script function that gets its answer.
enum class StepType { Login = 1, ShowAccountData = 2 };
DISCHOST_ENUM(StepType, Login, ShowAccountData)

/// A web view that lasts as long as its scene object.
class WebViewObject final : public Component {
public:
    WebView& view();

private:
    std::unique_ptr<WebView> view_;
};

/// Sign in with Apple on a web page, under a bar that cancels it. The scripts hear the result in `AppleLoginManager`.
class WebViewManager final : public Component {
public:
    using Text = const std::string&;

    /// The first that was created.
    static Handle<WebViewManager>& Instance();

    StepType Step = StepType::Login;
    bool isOpenWebView = false;
    /// The background of the cancel bar.
    std::shared_ptr<Texture> buttonTexture;

    /// Made on first use, from when the page counts as open.
    WebViewObject& _WebView();

    /// Opens `url`, a web address or the name of a page in the package, and waits for it to move on to `backUrl`.
    /// While a page is open it only changes the step.
    void loadAppleWebView(StepType step, Text url, Text backUrl);
    void loadURL(Text url) const;
    /// Destroys the page, if there is one, and then the page no longer counts as open.
    void CloseWebView();

    /// The body at `url`, or "" when that fails or takes longer than `readurlTimeout`. The frame waits for it.
    static std::string readurl(Text url);
    /// In real seconds, 30 unless it is changed.
    static double& readurlTimeout();

    void Declare(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    WebView::Events PageEvents(Text backUrl);
    void CaptureRedirect(Text url);
    void Cancel();
    void CreateCancelBar();
    void RemoveCancelBar();

    Handle<WebViewObject> webView_;
    Handle<RawImage> cancelBar_;
};

} // namespace dischost
