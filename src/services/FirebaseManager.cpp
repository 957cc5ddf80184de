/*
 * Follows the push registration token and passes changes to the scripts. A successful dependency
 * check leads to a subscription, whose messages and tokens are queued for the main thread. A token
 * that differs from the stored one is saved, marked as not uploaded and handed over once scripts
 * run.
 */
#include "services/FirebaseManager.h"

#include "core/PlayerPrefsManager.h"
#include "device/AnalyticsSdk.h"
#include "device/Device.h"
#include "services/Bridge.h"
#include "services/LogHelper.h"

namespace dischost {
namespace {

using Prefs = PlayerPrefsManager;

constexpr const char* kUploadToken = "TcpProtoHelper.UploadFcmToken";

} // namespace

void FirebaseManager::InitFirebaseMessage()
{
    Global<Device>().analytics->CheckDependencies([shared = shared_](DependencyStatus status) {
        // Stored for failures too, and on whatever thread the check ends, hence the atomic. The
        // subscriptions are touched only from the queue.
        shared->dependencyStatus = status;
        if (status == DependencyStatus::Available)
            OnMainThread([shared] { SetUpMessaging(shared->subscriptions); });
    });
}

void FirebaseManager::SetUpMessaging(Subscriptions& subscriptions)
{
    Prefs::SetInt(Prefs::FIREBASE_TOKEN_UPLOADED, 0);
    subscriptions.push_back(Global<Device>().messaging->Subscribe(
        [](const PushMessage& message) { OnMainThread([message] { OnMessageReceived(message); }); },
        [](const std::string& token) { OnMainThread([token] { OnTokenReceived(token); }); }));
    LogHelper::FirebaseSetUserId(Prefs::GetString(Prefs::USER_ID));
}

void FirebaseManager::RemoveFirebaseMessage()
{
    Subscriptions& subscriptions = shared_->subscriptions;
    if (subscriptions.empty())
        return;
    // The newest goes first. The check above is needed, because `back()` on an empty vector is
    // undefined.
    Global<Device>().messaging->Unsubscribe(subscriptions.back());
    subscriptions.pop_back();
}

void FirebaseManager::OnMessageReceived(const PushMessage&)
{
    // The system has shown it already, and the game acts on none.
}

void FirebaseManager::OnTokenReceived(const std::string& token)
{
    if (token == Prefs::GetString(Prefs::FIREBASE_TOKEN))
        return;
    // Saved before the hand-over, which may wait long for a Lua state; a repeat of the token
    // meanwhile is then ignored.
    Prefs::SetString(Prefs::FIREBASE_TOKEN, token);
    Prefs::SetInt(Prefs::FIREBASE_TOKEN_UPLOADED, 0);
    HandToScripts(kUploadToken, token);
}

Task FirebaseManager::WaitForTokenReceived(std::string token)
{
    return CallWhenScriptsRun(kUploadToken, std::move(token));
}

void FirebaseManager::InitFirebasePurchase()
{
    AnalyticsSdk& analytics = *Global<Device>().analytics;
    analytics.LogEvent("game_start", {});
    analytics.SetUserProperty("purchased", Prefs::GetInt(Prefs::PURCHASE_TIMES) > 0 ? "1" : "0");
}

} // namespace dischost
