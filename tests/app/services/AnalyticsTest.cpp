/*
 * Tests the analytics, push messaging and attribution services with fakes in place of the three
 * device SDKs. The fakes note the calls they get and keep the callbacks they are given, so a test
 * decides when a dependency check ends or when a token or campaign arrives. Those answers are
 * delivered from another thread, as messages to scene objects or by direct calls, and the tests
 * then look at the calls made to the scripts and at the stored preferences. The order matters:
 * platform, user id and service settings are set before StartScripts().
 */
#include "ServicesTest.h"
#include "core/PlayerPrefsManager.h"
#include "core/Utils.h"
#include "device/AnalyticsSdk.h"
#include "device/AttributionSdk.h"
#include "device/MessagingSdk.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Settings.h"
#include "services/FirebaseManager.h"

#include <fmt/ranges.h>

namespace dischost {
namespace {

using Prefs = PlayerPrefsManager;

struct FakeAnalytics : AnalyticsSdk, CallLog {
    std::atomic<bool> broken = false;
    std::function<void(DependencyStatus)> check;

    // While broken is set a call throws and leaves no note. The text goes in as an argument
    // because it can contain braces, which would be read as placeholders in a format string.
    void Record(const std::string& call) { broken ? throw std::runtime_error("not set up") : Note("{}", call); }
    // Keeps the callback without calling it, so the check stays open until EndCheck().
    void CheckDependencies(std::function<void(DependencyStatus)> done) override { check = done; }
    void LogEvent(Text name, const Parameters& parameters) override { Record(fmt::format("{}{}", name, parameters)); }
    void SetUserProperty(Text key, Text value) override { Record(key + "=" + value); }
    void SetUserId(Text id) override { Record("user:" + id); }
    void SetCrashUserId(Text id) override { Record("crash:" + id); }
};

struct FakeMessaging : MessagingSdk {
    std::function<void(const PushMessage&)> onMessage;
    std::function<void(const std::string&)> onToken;

    Subscription Subscribe(std::function<void(const PushMessage&)> messages,
                           std::function<void(const std::string&)> tokens) override
    {
        onMessage = messages;
        onToken = tokens;
        return 7;
    }
    // Clearing both callbacks for the right subscription lets a test see that the service has
    // unsubscribed.
    void Unsubscribe(Subscription subscription) override
    {
        if (subscription == 7)
            onMessage = nullptr, onToken = nullptr;
    }
};

struct FakeAttribution : AttributionSdk, CallLog {
    bool stopped = false;
    std::function<void(Text)> onConversionData;

    void SetDebug(bool debug) override { Note("debug:{}", debug); }
    void Initialise(Text devKey, Text appId, std::function<void(Text)> receiver) override
    {
        Note("init:{},{}", devKey, appId);
        onConversionData = receiver;
    }
    void Start() override { Note("start"); }
    // The assignment inside the argument both stores the new state, which IsStopped() reports, and
    // notes it.
    void SetStopped(bool stop) override { Note("stop:{}", stopped = stop); }
    bool IsStopped() const override { return stopped; }
    void SendEvent(Text name, const std::map<std::string, std::string>& values) override { Note("{}{}", name, values); }
    std::string deviceId() const override { return "device-1"; }
};

struct Analytics : ServicesTest {
    std::shared_ptr<FakeAnalytics> analytics = Install<FakeAnalytics>(&Device::analytics);
    std::shared_ptr<FakeMessaging> messaging = Install<FakeMessaging>(&Device::messaging);
    std::shared_ptr<FakeAttribution> attribution = Install<FakeAttribution>(&Device::attribution);

    // Needs a check that is waiting. The callback is taken out first, so a later check can be told
    // apart from this one: if the retry started another, analytics->check would be filled again.
    void EndCheck(DependencyStatus status) const
    {
        FromAnotherThread([status, check = std::exchange(analytics->check, {})] { check(status); });
    }
};

TEST_F(Analytics, AFailedCallIsTriedOnceMoreAndOthersAreDroppedMeanwhile)
{
    StartScripts();
    EXPECT_EQ(analytics->Take(), "game_start{}");
    EXPECT_FALSE(analytics->check) << "Android without Play services has no messaging";

    // A failed call starts a check and is repeated when the result is Available. If the repeat
    // fails too, the call is given up without another check, and with any other result it is not
    // repeated. "dropped" is missing from each expected text because it was logged while the check
    // was open.
    const struct {
        DependencyStatus status;
        bool stillBroken;
        const char* sent;
    } cases[] = {
        {DependencyStatus::Available, false, "user:u crash:u"},
        {DependencyStatus::Available, true, ""},
        {DependencyStatus::UnavailableOther, false, ""},
    };
    for (const auto& c : cases) {
        analytics->broken = true;
        Lua("LogHelper.FirebaseSetUserId('u') assert(LogHelper.IsCheckingFirebase)");
        analytics->broken = c.stillBroken;
        Lua("LogHelper.LogFirebaseEvent('dropped')");
        EndCheck(c.status);
        EXPECT_EQ(analytics->Take(), c.sent);
        Lua("assert(not LogHelper.IsCheckingFirebase)");
    }

    // Three stored purchases set the user property to 1, not to their number.
    Lua(R"(PlayerPrefsManager.SetInt("PURCHASE_TIMES", 3) FirebaseManager.InitFirebasePurchase()
           LogHelper.LogFirebaseEvent(LogHelper.DISCONNECTION, "k", "v"))");
    EXPECT_EQ(analytics->Take(), R"(game_start{} purchased=1 DISCONNECTION_IN_GAME{"k": "v"})");
    // A purchase event hands the failure on to the script, unlike the user id above.
    analytics->broken = true;
    EXPECT_THAT(LuaError("LogHelper.LogFirebasePurchaseEvent('buy', 'times', '1')"), HasSubstr("not set up"));
}

TEST_F(Analytics, EachNewPushTokenReachesTheScriptsOnce)
{
    // On this platform the launch itself starts a check, which EndCheck() below relies on. The
    // user id is sent once the check has succeeded.
    Global<Application>().platform = Platform::Ios;
    Prefs::SetString(Prefs::USER_ID, "42");
    StartScripts();
    EXPECT_EQ(FirebaseManager::Instance().dependencyStatus(), DependencyStatus::UnavailableOther);
    EndCheck(DependencyStatus::Available);
    EXPECT_EQ(analytics->Take(), "game_start{} user:42 crash:42");
    EXPECT_EQ(FirebaseManager::Instance().dependencyStatus(), DependencyStatus::Available);

    // Marks the earlier token as uploaded, so that the 0 read below shows that a new token resets
    // the mark.
    Prefs::SetInt(Prefs::FIREBASE_TOKEN_UPLOADED, 1);
    // The second "a" equals the token before it and is not passed on. The two messages, one of
    // them empty, cause no script call.
    FromAnotherThread([&] {
        messaging->onMessage({.title = "Come back", .data = {{"gift", "1"}}});
        messaging->onMessage({});
        for (const char* token : {"a", "a", "b"})
            messaging->onToken(token);
    });
    EXPECT_EQ(Heard(), "TcpProtoHelper.UploadFcmToken(a) TcpProtoHelper.UploadFcmToken(b)");
    EXPECT_EQ(Prefs::GetInt(Prefs::FIREBASE_TOKEN_UPLOADED), 0);
    Lua("Engine.Task.Run(FirebaseManager.Instance:WaitForTokenReceived('c'))");
    EXPECT_EQ(Heard(), "TcpProtoHelper.UploadFcmToken(c)");
    Lua("FirebaseManager.Instance:OnMessageReceived(nil, {})");
    Exit();
    // Leaving the application has to end the subscription, or the SDK could still call into a
    // service that is gone.
    EXPECT_FALSE(messaging->onToken || messaging->onMessage);
}

TEST_F(Analytics, TheTokenAndTheTrackingAnswerOutlastRestarts)
{
    // The token and the answer arrive after the restart is asked for and before the frame in which
    // it can happen, so both have to be carried over to the next Lua state.
    const auto restartAround = [](const std::string& text) {
        Utils::ForceHotUpdate();
        FirebaseManager::OnTokenReceived(text);
        SceneObject::Find("StoreKitListener")->SendMessage("OnRequestATTPermissionFinished", text);
        Frames(1);
    };
    // First while they wait for a Lua state, and then while their calls are in the queue behind the restart.
    for (const std::string text : {"early", "late"}) {
        restartAround(text);
        StartScripts();
        EXPECT_EQ(
            Heard(),
            fmt::format("TcpProtoHelper.UploadFcmToken({0}) LoginUtils.OnRequestATTPermissionFinished({0})", text));
    }
}

TEST_F(Analytics, AttributionStartsWhenAllowedAndKeepsTheFirstCampaign)
{
    Global<Settings>().serviceIds = {{"appsFlyerDevKey", "key"}, {"appsFlyerAppId", "app"}};
    StartScripts();
    // Init is called twice but initialises the SDK once, and does not start it. The test flag is
    // what turns debugging on.
    Lua(R"(GameManager.isTest = true PlayerPrefsManager.SetString("AppsFlyerTrackerCallbacksIsStart", "later")
           AppsFlyerTrackerCallbacks.Init() AppsFlyerTrackerCallbacks.Init())");
    Frames(2);
    EXPECT_EQ(attribution->Take(), "debug:true init:key,app");
    // The first false starts the SDK. After that a call is passed on when it changes the state, so
    // five calls give three notes.
    Lua("for _, stop in ipairs {false, false, true, true, false} do Utils.StopAppsflyerSDK(stop) end");
    EXPECT_EQ(attribution->Take(), "start stop:true stop:false");

    // Broken JSON and a campaign that is not text store nothing. The third reply stores "spring"
    // but no id, since its id is null.
    FromAnotherThread([&] {
        for (const char* data :
             {"[", R"({"campaign": [], "campaign_id": 1})", R"({"campaign": "spring", "campaign_id": null})"})
            attribution->onConversionData(data);
    });
    // The name and the id are kept separately: "summer" comes too late, while the id is still free
    // and is stored. It is larger than 2^53, and a double would turn its last digits from 123 into
    // 124.
    SceneObject::Find("AppsFlyerTrackerCallbacks")
        ->SendMessage("onConversionDataSuccess", R"({"campaign": "summer", "campaign_id": 23851234567890123})");
    Frames(1);
    EXPECT_EQ(Prefs::GetString("CAMPAIGN"), "spring");
    EXPECT_EQ(Prefs::GetString("CAMPAIGN_ID"), "23851234567890123");
    // Data from an opened link does not replace the campaign either. The two pcall lines expect an
    // error for an argument too many.
    Lua(R"(local tracker = AppsFlyerTrackerCallbacks.instance
           tracker:onConversionDataSuccess(nil) tracker:onConversionDataFail("offline")
           tracker:onAppOpenAttribution('{"campaign": "autumn"}') tracker:onAppOpenAttributionFailure(nil)
           tracker:checkAttributionUploadState()
           assert(not pcall(tracker.checkAttributionUploadState, tracker, "now"))
           assert(not pcall(tracker.onAppOpenAttribution, tracker, "a", "b")))");
    Frames(1);
    EXPECT_EQ(Prefs::GetString("CAMPAIGN"), "spring");

    // The names of the event and its values are read from LogHelper at the time of the call. Once
    // both values share one name the call fails and sends nothing, so a single event is noted.
    Lua(R"(assert(SystemInfoHelper.getAppsFlyerId() == "device-1")
           LogHelper.AF_PURCHASE = "bought" LogHelper.LogAppsflyPurchaseEvent("EUR", "4.99")
           LogHelper.AF_REVENUE = LogHelper.AF_CURRENCY assert(not pcall(LogHelper.LogAppsflyPurchaseEvent, "EUR", "1")))");
    EXPECT_EQ(attribution->Take(), R"(bought{"af_currency": "EUR", "af_revenue": "4.99"})");
}

} // namespace

} // namespace dischost
