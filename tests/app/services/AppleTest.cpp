/*
 * Drives the Apple sign-in scripts through a whole host, with doubles in place of the native
 * sign-in and of the browser. The doubles are installed before the scripts start. A Lua call then
 * reaches a double, which holds its answer until a later frame or until the test raises a page
 * event, and the calls that the scripts get back are compared as text. The browser double also
 * logs loads and closings, so a test can tell a page that stayed open from one that was replaced.
 */
#include "ServicesTest.h"
#include "device/AppleSignInSdk.h"
#include "device/WebView.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "services/WebViewManager.h"
#include "support/http/HttpServer.h"

namespace dischost {
namespace {

// Holds one answer at a time, so a second request before the next Update replaces the first. The
// credential and the state are read when the answer runs, not when the request is made.
struct FakeApple : AppleSignInSdk, AppleSignInService, std::enable_shared_from_this<FakeApple> {
    /// Without one, logins fail.
    std::optional<AppleCredential> credential;
    CredentialState state{};
    std::function<void()> answer;

    std::shared_ptr<AppleSignInService> CreateService() override { return shared_from_this(); }
    void Update() override
    {
        // The slot is emptied before the call, so a callback that makes a new request does not
        // have its answer wiped.
        if (answer)
            std::exchange(answer, {})();
    }
    void LogIn(int options, OnCredential done, OnError failed) override
    {
        EXPECT_EQ(options, 3);
        QuickLogIn(done, failed);
    }
    void QuickLogIn(OnCredential done, OnError failed) override
    {
        answer = [=, this] { credential ? done(credential) : failed("denied"); };
    }
    void GetCredentialState(const std::string&, std::function<void(CredentialState)> done, OnError) override
    {
        answer = [=, this] { done(state); };
    }
};

struct FakeBrowser : WebViews, CallLog {
    // Refers to the browser that made it and writes to its log on destruction, so the browser must
    // outlive each view.
    struct View : WebView {
        FakeBrowser& browser;

        explicit View(FakeBrowser& owner) : browser(owner) {}
        ~View() override { browser.Note("closed"); }
        void Initialise(Events given) override { browser.events = given; }
        // The page starts 70 below the top, which leaves room for the cancel bar. The clicks at 75
        // and 65 below the top in the bar's test lie on either side of that edge.
        void SetMargins(int, int top, int, int) override { EXPECT_EQ(top, 70); }
        void SetVisible(bool) override {}
        void Load(Text url) override { browser.Note("{}", url); }
        void RunScript(Text) override {}
    };

    // Copied from the latest view and kept after it closes, so a test can raise events for a page
    // that is already gone.
    WebView::Events events;

    std::unique_ptr<WebView> Create() override { return std::make_unique<View>(*this); }
};

// The doubles are member initialisers, so they are in their slots before the constructor body
// starts the scripts. Exit runs in the destructor body, while both members still exist.
struct Apple : ServicesTest {
    std::shared_ptr<FakeApple> apple = Install<FakeApple>(&Device::appleSignIn);
    std::shared_ptr<FakeBrowser> browser = Install<FakeBrowser>(&Device::webViews);

    Apple() { StartScripts(); }
    ~Apple() override { Exit(); }

    static void Open(int step, const std::string& url, const std::string& back = "https://login.test/back")
    {
        // The addresses are pasted into single-quoted Lua strings, so they must hold no quote or
        // backslash.
        Lua(fmt::format("WebViewManager.Instance:loadAppleWebView({}, '{}', '{}')", step, url, back));
    }
};

constexpr const char* kCancelled = "AppleLoginManager.CancelLoginUseWebViewCallBack()";

TEST_F(Apple, TheNativeSignInAnswersByStep)
{
    // The token is the two bytes 255 and 33, which are not valid UTF-8. The JSON therefore carries
    // it as the array [255,33] and as the Base64 text "/yE=".
    const AppleCredential id{.user = "u", .identityToken = "\xff!", .email = "a@b", .realUserStatus = 2};
    const AppleCredential password{.isAppleId = false, .user = "p"};
    const std::string json =
        R"({"IdentityToken":[255,33],"AuthorizationCode":[],"State":null,"User":"u","AuthorizedScopes":null,)"
        R"("FullName":null,"Email":"a@b","RealUserStatus":2,"_identityToken":"/yE=","_authorizationCode":"",)"
        R"("_state":null,"_user":"u","_authorizedScopes":null,"_hasFullName":false,"_fullName":null,"_email":"a@b",)"
        R"("_realUserStatus":2})";
    // The step picks the script function: Login leads to the Bind calls, ShowAccountData to
    // GetAppleInfoCallback or SwitchAppleFail, and an unknown step stores the user but calls
    // nothing. A password credential gives null after a full sign-in and is ignored by a quick
    // one. The first row must stay first, because init has not yet run only there.
    const struct {
        const char* call;
        std::optional<AppleCredential> credential;
        std::string heard, user;
    } cases[] = {
        {"SignInWithApple('Login')", id, "", ""}, // before init
        {"SignInWithApple('Login')", id, "AppleLoginManager.BindApple(" + json + ")", "u"},
        {"AttemptQuickLogin('ShowAccountData')", id, "AppleLoginManager.GetAppleInfoCallback(" + json + ")", "u"},
        {"AttemptQuickLogin('Login')", {}, "AppleLoginManager.BindAppleFail()", ""},
        {"SignInWithApple('ShowAccountData')", {}, "AppleLoginManager.SwitchAppleFail()", ""},
        {"SignInWithApple('Login')", password, "AppleLoginManager.BindApple(null)", "p"},
        {"AttemptQuickLogin('Login')", password, "", ""},
        {"SignInWithApple('Other')", id, "", "u"},
    };
    Preferences& preferences = Global<Preferences>();
    for (const auto& c : cases) {
        preferences.Remove("AppleUserId");
        apple->credential = c.credential;
        // The call comes before init in the same chunk. In the later rows init has already run
        // once, so they also show that repeating it does not lose a pending answer.
        Lua(fmt::format("AppleSignInManager.{} AppleSignInManager.init()", c.call));
        EXPECT_EQ(Heard(), c.heard) << c.call;
        EXPECT_EQ(preferences.GetString("AppleUserId"), c.user) << c.call;
    }
    // The id "u" is left over from the last row above. Transferred must come first, since NotFound
    // removes the id.
    for (const CredentialState state : {CredentialState::Transferred, CredentialState::NotFound}) {
        apple->state = state;
        Lua("AppleSignInManager.CheckCredentialStatusForUserId('u')");
        Frames(1);
        EXPECT_EQ(preferences.Has("AppleUserId"), state == CredentialState::Transferred);
    }
}

TEST_F(Apple, OnlyTheRedirectAddressAnswersTheWebSignIn)
{
    HttpServer server;
    server.On("/", {.body = R"({"other": 1, "code": "secret"})"});
    const std::string back = server.Url("/back");
    // The second call loads no page while the first is open, yet its step counts: the answer below
    // is BindAppleUseWebView, which belongs to step 1, and not the one that step 2 gets further
    // down.
    Open(2, "https://id.test/a b", back);
    Open(1, "https://id.test/ignored", back);
    // Near misses of the redirect address: inside another page's query, with a longer last
    // segment, with a further segment, with https for http, and on another port. None may cause a
    // request.
    for (const std::string& url : {server.Url("/evil?to=") + back, back + "door", back + "/more#secret",
                                   "https" + back.substr(4), std::string("http://127.0.0.1:1/back")})
        browser->events.started(url);
    EXPECT_TRUE(server.Requests().empty());

    // A query and a fragment do not spoil the match. The two events after it come too late, so a
    // single answer is heard.
    browser->events.started(back + "?code=secret#secret");
    browser->events.started(back + "?again");
    browser->events.loaded(back + "?code=secret");
    // The reply's unknown key "other" is dropped and the absent token becomes null.
    EXPECT_EQ(Heard(), R"(AppleLoginManager.BindAppleUseWebView(secret,{"code":"secret","_identityToken":null}))");
    EXPECT_EQ(browser->Take(), "https://id.test/a%20b closed");
    EXPECT_THAT(log.text(), Not(HasSubstr("secret")));

    const std::pair<HttpServer::Reply, const char*> cases[] = {
        {{.body = R"({"_identityToken": "t", "code": "c"})"},
         R"(AppleLoginManager.GetAppleInfoUseWebViewCallback(c,{"code":"c","_identityToken":"t"}))"},
        {{.body = "<html>"}, kCancelled},
        {{.status = 500, .body = "{}"}, kCancelled},
        {{.body = R"({"code": "late"})", .hold = true}, kCancelled},
    };
    // A short limit lets the held reply run out, so its "late" code is never heard and the sign-in
    // counts as cancelled.
    WebViewManager::readurlTimeout() = 0.2;
    for (const auto& [reply, heard] : cases) {
        server.On("/", reply);
        Open(2, "https://id.test/", back);
        browser->events.started(back);
        EXPECT_EQ(Heard(), heard);
    }
    server.Release();
    EXPECT_THAT(log.TakeErrors(), HasSubstr("readurl error"));
}

TEST_F(Apple, TheBarAndTheBackKeyCancelThePage)
{
    Input& input = Global<Input>();
    Open(1, "https://id.test/");
    Frames(2);
    // The caption's trailing blanks stand it in from the right edge.
    auto& caption = *SceneObject::Find("WebViewCancelBar/Bar/Caption")->GetComponent<dischost::Text>();
    const float inset = caption.transform().rect().max().x - caption.mesh().Extent().max().x;
    EXPECT_THAT(inset, testing::AllOf(testing::Gt(20), testing::Lt(40)));
    input.Click({360, 1280 - 75});
    EXPECT_EQ(Heard(), "");
    input.Click({5, 1280 - 65});
    Frames(2);
    EXPECT_EQ(Heard(), kCancelled);
    EXPECT_FALSE(SceneObject::Find("WebViewCancelBar"));

    Open(1, "https://id.test/");
    // The first Escape closes the page. The second finds none open and must stay silent.
    for (const char* heard : {kCancelled, ""}) {
        input.TapKey(Key::Escape);
        EXPECT_EQ(Heard(), heard);
    }

    // Without a page, closing leaves the scripts' own flag alone.
    Lua(R"(local manager = WebViewManager.Instance
           manager.isOpenWebView = true
           manager:CloseWebView()
           assert(manager.isOpenWebView)
           manager.isOpenWebView = false)");
}

TEST_F(Apple, ALocalPageIsCopiedFromThePackageAndFromNowhereElse)
{
    folder.Write("out/package/my help.html", "page");
    folder.Write("out/package/my help.js", "script");
    // This file does exist beside the package, so the first address below is refused for leaving
    // the package and not for being absent.
    folder.Write("out/outside.html", "other");
    for (const std::string page : {"../outside.html", "missing.html"})
        EXPECT_THAT(LuaError("WebViewManager.Instance:loadAppleWebView(1, '" + page + "', '')"), HasSubstr(page));
    Open(1, "my help.html");
    EXPECT_THAT(browser->Take(), testing::MatchesRegex("file:///.*/files/my%20help.html"));
    // Only the page was asked for, but the script next to it has to be copied too.
    EXPECT_EQ(folder.Read("data/files/my help.js"), "script");
}

} // namespace

} // namespace dischost
