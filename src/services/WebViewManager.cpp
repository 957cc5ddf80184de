/*
 * Shows a sign-in page in a web view, watches for its redirect and hands the result to the
 * scripts. `loadAppleWebView` opens the page and connects the handlers from `PageEvents`; a
 * matching redirect goes to `CaptureRedirect`, which closes the page, fetches the address itself
 * and queues a callback. `isOpenWebView` ties the page to the cancel bar, which `OnUpdate` creates
 * and removes. The Escape key, the bar and an unavailable view all end in `Cancel`.
 */
#include "services/WebViewManager.h"

#include "device/Device.h"
#include "engine/assets/Fields.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "engine/storage/Files.h"
#include "engine/web/WebRequest.h"
#include "services/Bridge.h"

#include <nlohmann/json.hpp>

#include <future>

namespace dischost {
namespace {

// Both the height of the bar and the margin kept free above the page, so the two must stay equal.
constexpr int kBarHeight = 70;
constexpr int kBarSortingOrder = 32767;
// 16 times 2^20, or 16,777,216 bytes.
constexpr std::size_t kMaxAnswerSize = 16 << 20;
constexpr const char* kCancelled = "AppleLoginManager.CancelLoginUseWebViewCallBack";

// A type of its own, so that `Global` keeps one shared value for it.
struct ReadLimit {
    double seconds = 30;
};

/// The query and the fragment of an address carry the code and the token.
void LogPageEvent(std::string_view event, std::string_view text)
{
    // "back?code=1" is logged as "back". Without either mark the search gives `npos`, and the text
    // is logged whole.
    Log::Info("{}[{}]", event, text.substr(0, text.find_first_of("?#")));
}

// Compares only origin and path, since the query differs with each answer. An address that can't
// be parsed never matches.
bool IsRedirect(const std::string& address, const std::string& backUrl)
{
    const std::optional<Url> url = Url::Parse(address), back = Url::Parse(backUrl);
    return url && back && url->origin == back->origin && url->path == back->path;
}

/// Copies the page from the package into the data folder, with the picture and the script of its name if there are
/// any, and returns the copy's address.
std::string InstallLocalPage(const std::string& page)
{
    // Checked part by part before the name is joined to a folder, so nothing is read or written
    // for a name that is refused.
    for (const std::string_view part : Split(page, "/"))
        if (!Files::IsPlainName(part))
            Fail("\"{}\" is neither a web address nor the name of a packaged page", page);

    const Application& application = Global<Application>();
    const std::string copy = application.dataFolder + "/" + page;
    // Read before anything is written, so a read that throws leaves the data folder as it was.
    const std::string html = Files::Read(application.packageFolder + "/" + page);
    Files::MakeFolders(copy.substr(0, copy.rfind('/')));
    // For "help/login.html" this looks for "help/login.jpg" and "help/login.js".
    for (const char* extension : {".jpg", ".js"}) {
        const std::string name = ReplaceAll(page, ".html", extension);
        if (const auto bytes = Files::TryRead(application.packageFolder + "/" + name))
            Files::Write(application.dataFolder + "/" + name, *bytes);
    }
    Files::Write(copy, html);
    return FileUrl(copy);
}

// The upper right corner is pinned to the parent's, so `anchorMin` and `offsetMin` alone decide
// how much of the parent is covered.
SceneObject& CreateStretched(std::string name, SceneObject& parent, Vec2 anchorMin, Vec2 offsetMin)
{
    SceneObject& object = SceneObject::Create(std::move(name), &parent.transform());
    object.transform().SetAnchorMin(anchorMin);
    object.transform().SetAnchorMax({1, 1});
    object.transform().SetOffsets(offsetMin, {0, 0});
    return object;
}

} // namespace

// The native view is made on first use and kept for later calls.
WebView& WebViewObject::view()
{
    if (!view_)
        view_ = Global<Device>().webViews->Create();
    return *view_;
}

Handle<WebViewManager>& WebViewManager::Instance()
{
    return Global<Handle<WebViewManager>>();
}

WebViewObject& WebViewManager::_WebView()
{
    if (!webView_) {
        SceneObject& object = SceneObject::Create("WebViewObject");
        object.SurviveSceneLoads();
        webView_ = object.AddComponent<WebViewObject>();
        isOpenWebView = true;
    }
    return *webView_;
}

void WebViewManager::loadAppleWebView(StepType step, Text url, Text backUrl)
{
    // Set even when a page is already open, so the latest step decides which callback the redirect
    // leads to.
    Step = step;
    Log::Info("WebViewManager loadAppleWebView Step: {}", NameOf(step));
    if (isOpenWebView)
        return;
    // Done before the web view exists. If installing the page throws, no view is left behind and
    // `isOpenWebView` stays false.
    const std::string address = url.starts_with("http") ? ReplaceAll(url, " ", "%20") : InstallLocalPage(url);
    WebView& view = _WebView().view();
    // `_WebView` sets this only when it creates the object, not when it finds one.
    isOpenWebView = true;
    // `PageEvents` takes its handle from `webView_`, so it has to come after `_WebView()`. The
    // handlers are in place before `Load` starts the first event.
    view.Initialise(PageEvents(backUrl));
    view.SetMargins(0, kBarHeight, 0, 0);
    view.SetVisible(true);
    view.Load(address);
}

WebView::Events WebViewManager::PageEvents(Text backUrl)
{
    // A closed page lingers until the end of the frame, and must not be heard any more.
    const Handle<WebViewManager> self = *this;
    const Handle<WebViewObject> page = webView_;
    return {
        .message = [](Text message) { LogPageEvent("CallFromJS", message); },
        .error = [](Text error) { LogPageEvent("CallOnError", error); },
        .started =
            [self, page, backUrl](Text url) {
                LogPageEvent("CallOnStarted", url);
                if (page && IsRedirect(url, backUrl))
                    self->CaptureRedirect(url);
            },
        .loaded =
            [page](Text url) {
                LogPageEvent("CallOnLoaded", url);
                if (page)
                    page->view().RunScript("host.call('ua=' + navigator.userAgent)");
            },
        .hooked = [](Text url) { LogPageEvent("CallOnHooked", url); },
        .unavailable =
            [self, page] {
                if (page)
                    self->Cancel();
            },
    };
}

void WebViewManager::CaptureRedirect(Text url)
{
    // `readurl` below blocks, so the page and its bar are taken down first.
    CloseWebView();
    const Json answer = ParseAnswer(readurl(url));
    // Anything but a JSON object counts as a cancelled login.
    if (!answer.is_object())
        return QueueCall(kCancelled);

    const std::optional<std::string> code = TextOf(MemberOf(answer, "code"));
    // A missing code or token is written as null, so both keys are present.
    const std::string data =
        CompactText({{"code", OrNull(code)}, {"_identityToken", OrNull(TextOf(MemberOf(answer, "_identityToken")))}});
    // Prefers the step of the shared instance and falls back to this object's own. Steps other
    // than the two below queue nothing.
    const StepType step = Instance() ? Instance()->Step : Step;
    if (step == StepType::Login)
        QueueCall("AppleLoginManager.BindAppleUseWebView", code, data);
    else if (step == StepType::ShowAccountData)
        QueueCall("AppleLoginManager.GetAppleInfoUseWebViewCallback", code, data);
}

void WebViewManager::loadURL(Text url) const
{
    if (webView_)
        webView_->view().Load(url);
}

void WebViewManager::CloseWebView()
{
    // Makes repeated calls harmless, but also skips the bar when there is no page.
    if (!webView_)
        return;
    webView_->sceneObject().DestroyNow();
    isOpenWebView = false;
    RemoveCancelBar();
}

void WebViewManager::OnDestroy()
{
    CloseWebView();
    // It outlasts scene loads, and would otherwise outlast this too.
    RemoveCancelBar();
}

void WebViewManager::Cancel()
{
    QueueCall(kCancelled);
    CloseWebView();
}

// Returns a reference, so assigning to it changes the limit, in seconds, for later reads.
double& WebViewManager::readurlTimeout()
{
    return Global<ReadLimit>().seconds;
}

// Blocks the calling thread until the answer or the time limit. An empty result can mean a failure
// or an empty body.
std::string WebViewManager::readurl(Text url)
{
    const double timeout = readurlTimeout();
    // Shared with the callback, so an answer that comes after the wait has ended still finds a
    // live promise.
    const auto answer = std::make_shared<std::promise<WebResponse>>();
    std::future<WebResponse> pending = answer->get_future();
    const WebRequest request({.url = url,
                              .timeout = timeout,
                              .maxBodySize = kMaxAnswerSize,
                              .onDone = [answer](const WebResponse& response) { answer->set_value(response); }});
    // The request's own limit ends the wait. This one is for a web thread that is held up.
    const bool done = pending.wait_for(std::chrono::duration<double>(timeout + 1)) == std::future_status::ready;
    // A wait that runs out, after 31 seconds at the default of 30, is given an error of its own
    // and takes the same path as a failed request.
    const WebResponse response = done ? pending.get() : WebResponse{.error = "Request timeout"};
    if (response.error.empty())
        return response.body;
    Log::Error("readurl error{}", response.error);
    return {};
}

void WebViewManager::Declare(Fields& fields)
{
    fields("buttonTexture", buttonTexture);
}

void WebViewManager::OnCreate()
{
    // The first manager stays the shared one; a later one neither replaces it nor is kept across
    // scene loads.
    if (Instance())
        return;
    Instance() = *this;
    sceneObject().SurviveSceneLoads();
}

void WebViewManager::OnUpdate()
{
    // The bar follows the flag, so clearing `isOpenWebView` elsewhere also removes it at the next
    // update.
    if (!isOpenWebView)
        return RemoveCancelBar();
    if (Global<Input>().key(Key::Escape).wentDown)
        return Cancel();
    if (!cancelBar_)
        CreateCancelBar();
    // Applied at every update, so a texture set later still shows. White leaves its colours
    // unchanged, and without one the bar is dark grey.
    cancelBar_->SetTexture(buttonTexture);
    cancelBar_->SetColor(buttonTexture ? Color{1, 1, 1, 1} : Color{0.15f, 0.15f, 0.15f, 1});
}

void WebViewManager::CreateCancelBar()
{
    SceneObject& canvas = SceneObject::Create("WebViewCancelBar");
    // The page survives scene loads, so its bar has to as well.
    canvas.SurviveSceneLoads();
    canvas.AddComponent<Canvas>().SetSortingOrder(kBarSortingOrder);
    canvas.AddComponent<GraphicRaycaster>();

    // Anchored to the top edge across the full width, with its lower side `kBarHeight` units
    // below.
    SceneObject& bar = CreateStretched("Bar", canvas, {0, 1}, {0, -kBarHeight});
    cancelBar_ = bar.AddComponent<RawImage>();
    bar.AddComponent<Button>().onClick.Add([self = Handle(*this)] { self->Cancel(); });

    // Qualified because plain `Text` means a string parameter in this class.
    auto& caption = CreateStretched("Caption", bar, {0, 0}, {0, 0}).AddComponent<dischost::Text>();
    caption.SetText("Cancel   ");
    caption.SetAlignment(TextAnchor::MiddleRight);
    caption.SetFontSize(30);
    caption.SetWrap(false);
}

void WebViewManager::RemoveCancelBar()
{
    if (!cancelBar_)
        return;
    // `cancelBar_` sits on the child "Bar". Destroying its parent canvas takes the bar and caption
    // along; without a parent, the bar's own object goes.
    Transform* canvas = cancelBar_->transform().parent();
    (canvas ? canvas->sceneObject() : cancelBar_->sceneObject()).DestroyNow();
}

} // namespace dischost
