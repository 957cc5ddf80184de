#include "device/AdvertSdk.h"
#include "device/AnalyticsSdk.h"
#include "device/AppleSignInSdk.h"
#include "device/AttributionSdk.h"
#include "device/Device.h"
#include "device/HelpCenterSdk.h"
#include "device/MessagingSdk.h"
#include "device/SocialSdk.h"
#include "device/WebView.h"
#include "device/desktop/DesktopAndroid.h"
#include "device/desktop/Journal.h"
#include "engine/base/Application.h"
#include "engine/tasks/TaskGroup.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

constexpr const char* kNoService = "the service is not available on the desktop";

void Note(std::string_view service, std::string_view action, const Json& details = {})
{
    Global<Journal>().Write(service, action, details);
}

Task RunNextFrame(std::function<void()> action)
{
    co_await NextFrame{};
    action();
}

struct Answers : TaskGroup {
    void OnScopeEnd() { StopAll(); }
};

/// Answers wait for a later frame, so that a script that tries again on every failure cannot hold up this one.
template <class Callback, class... Args>
void AnswerLater(Callback callback, Args... args)
{
    if (callback)
        Global<Answers>().Start(RunNextFrame([callback, args...] { callback(args...); }));
}

std::string WithoutQuery(const std::string& url)
{
    return url.substr(0, url.find_first_of("?#"));
}

class DesktopAnalytics final : public AnalyticsSdk {
    void CheckDependencies(std::function<void(DependencyStatus)> done) override
    {
        AnswerLater(done, DependencyStatus::Available);
    }
    void LogEvent(Text name, const Parameters& parameters) override
    {
        Note("analytics", "event", {{"name", name}, {"parameters", parameters}});
    }
    void SetUserProperty(Text key, Text value) override
    {
        Note("analytics", "userProperty", {{"key", key}, {"value", value}});
    }
    void SetUserId(Text id) override { Note("analytics", "userId", {{"id", id}}); }
    void SetCrashUserId(Text id) override { Note("analytics", "crashUserId", {{"id", id}}); }
};

/// No message or token ever comes.
class DesktopMessaging final : public MessagingSdk {
    Subscription Subscribe(std::function<void(const PushMessage&)>, std::function<void(const std::string&)>) override
    {
        return 0;
    }
    void Unsubscribe(Subscription) override {}
};

class DesktopAttribution final : public AttributionSdk {
    void SetDebug(bool) override {}
    void Initialise(Text, Text, std::function<void(Text)>) override {}
    void Start() override { Note("attribution", "start"); }
    void SetStopped(bool stopped) override
    {
        stopped_ = stopped;
        Note("attribution", stopped ? "stop" : "resume");
    }
    bool IsStopped() const override { return stopped_; }
    void SendEvent(Text name, const std::map<std::string, std::string>& values) override
    {
        if (!stopped_)
            Note("attribution", "event", {{"name", name}, {"parameters", values}});
    }
    std::string deviceId() const override { return {}; }

    bool stopped_ = false;
};

class DesktopSocial final : public SocialSdk {
    void Initialise(std::function<void()> done, std::function<void(bool)>) override
    {
        initialised_ = true;
        AnswerLater(done);
    }
    bool IsInitialised() const override { return initialised_; }
    void ActivateApp() override {}
    void FetchAppLink(std::function<void(Text)> done) override { AnswerLater(done, std::string()); }

    void LogIn(const std::vector<std::string>& readPermissions, Callback done) override
    {
        Refuse("login", {{"permissions", readPermissions}}, done);
    }
    void LogOut() override {}
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    void GraphGet(Text query, Callback done) override { Refuse("graph", {{"path", WithoutQuery(query)}}, done); }
    void SendRequest(const AppRequest& request, Callback done) override
    {
        Refuse("request", {{"message", request.message}, {"recipients", request.recipients}}, done);
    }

    void LogEvent(Text name, std::optional<float> value, const std::map<std::string, std::string>& parameters) override
    {
        Note("social", "event", {{"name", name}, {"value", value ? Json(*value) : Json()}, {"parameters", parameters}});
    }
    void LogPurchase(float amount) override { Note("social", "purchase", {{"amount", amount}}); }

    static void Refuse(std::string_view action, const Json& details, const Callback& done)
    {
        Note("social", action, details);
        AnswerLater(done, SocialAnswer{.error = kNoService});
    }

    bool initialised_ = false;
};

class DesktopAppleService final : public AppleSignInService {
    void Update() override
    {
        for (const OnError& failed : std::exchange(due_, {}))
            failed(kNoService);
    }
    void LogIn(int, OnCredential, OnError failed) override { Refuse("login", failed); }
    void QuickLogIn(OnCredential, OnError failed) override { Refuse("quickLogin", failed); }
    void GetCredentialState(const std::string&, std::function<void(CredentialState)>, OnError failed) override
    {
        Refuse("credentialState", failed);
    }

    void Refuse(std::string_view action, const OnError& failed)
    {
        Note("appleSignIn", action);
        due_.push_back(failed);
    }

    std::vector<OnError> due_;
};

class DesktopAppleSignIn final : public AppleSignInSdk {
    std::shared_ptr<AppleSignInService> CreateService() override
    {
        return Global<Application>().platform == Platform::Ios ? std::make_shared<DesktopAppleService>() : nullptr;
    }
};

class DesktopWebView final : public WebView {
    void Initialise(Events events) override { unavailable_ = std::move(events.unavailable); }
    void SetMargins(int, int, int, int) override {}
    void SetVisible(bool) override {}
    void RunScript(Text) override {}
    void Load(Text url) override
    {
        Note("webView", "load", {{"url", WithoutQuery(url)}});
        if (unavailable_)
            answers_.Start(RunNextFrame(unavailable_));
    }

    std::function<void()> unavailable_;
    TaskGroup answers_;
};

class DesktopWebViews final : public WebViews {
    std::unique_ptr<WebView> Create() override { return std::make_unique<DesktopWebView>(); }
};

class DesktopAdvert final : public Advert {
public:
    DesktopAdvert(const char* kind, std::string unitId, AdvertEvents events)
        : kind_(kind), unitId_(std::move(unitId)), events_(std::move(events))
    {}

private:
    void Load() override
    {
        Note("adverts", "load", {{"kind", kind_}, {"unit", unitId_}});
        AnswerLater(events_.failedToLoad);
    }
    bool IsLoaded() const override { return false; }
    void Show() override { AnswerLater(events_.failedToShow); }

    const char* kind_;
    std::string unitId_;
    AdvertEvents events_;
};

class DesktopAdverts final : public AdvertSdk {
    void SetIosPauseOnBackground(bool) override {}
    void Initialise(std::function<void(const Adapters&)> done) override { AnswerLater(done, Adapters()); }
    std::unique_ptr<Advert> CreateRewarded(const std::string& unitId, AdvertEvents events) override
    {
        return std::make_unique<DesktopAdvert>("rewarded", unitId, std::move(events));
    }
    std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId, AdvertEvents events) override
    {
        return std::make_unique<DesktopAdvert>("interstitial", unitId, std::move(events));
    }
};

class DesktopHelpCenter final : public HelpCenterSdk {
    void Initialise(Text, Text, Text, Text) override {}
    void AuthenticateAnonymously() override {}
    void HandleCallback(Text) override {}
    void SetUserLocale(Text language) override { language_ = language; }
    void Show(const HelpCenterOptions& options) override
    {
        Note("helpCenter", "show",
             {{"language", language_},
              {"field", options.customFieldId},
              {"info", options.additionalInfo},
              {"tags", options.tags},
              {"contactButton", options.contactButton}});
    }
    void ShowArticle(Text id) override { Note("helpCenter", "article", {{"id", id}}); }

    std::string language_;
};

} // namespace

Device::Device()
    : adverts(std::make_shared<DesktopAdverts>()), analytics(std::make_shared<DesktopAnalytics>()),
      android(std::make_shared<DesktopAndroid>()), appleSignIn(std::make_shared<DesktopAppleSignIn>()),
      attribution(std::make_shared<DesktopAttribution>()), helpCenter(std::make_shared<DesktopHelpCenter>()),
      messaging(std::make_shared<DesktopMessaging>()), social(std::make_shared<DesktopSocial>()),
      webViews(std::make_shared<DesktopWebViews>())
{}

} // namespace dischost
