#include "services/AppsFlyerTrackerCallbacks.h"

#include "core/PlayerPrefsManager.h"
#include "device/AttributionSdk.h"
#include "device/Device.h"
#include "engine/assets/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Settings.h"
#include "services/Bridge.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

using Prefs = PlayerPrefsManager;

constexpr const char* kObjectName = "AppsFlyerTrackerCallbacks";
/// Any text under this key leaves the start of the service to the scripts.
constexpr Prefs::Key kDeferStartKey = "AppsFlyerTrackerCallbacksIsStart";

/// False when the value is of no use as a text.
bool StoreOnce(Prefs::Key key, const Json& value)
{
    if (!Prefs::GetString(key).empty())
        return true;
    if (const std::string text = TextOf(value).value_or(""); !text.empty())
        Prefs::SetString(key, text);
    return !value.is_structured();
}

void StoreAppsFlyerInfo(const Json& conversion)
{
    if (StoreOnce(Prefs::CAMPAIGN(), MemberOf(conversion, "campaign")))
        StoreOnce(Prefs::CAMPAIGN_ID(), MemberOf(conversion, "campaign_id"));
}

} // namespace

void AppsFlyerTrackerCallbacks::Init()
{
    if (!Global<Statics>().StartFinished)
        SceneObject::Create(kObjectName).AddComponent<AppsFlyerTrackerCallbacks>();
}

void AppsFlyerTrackerCallbacks::StopAppsflyerSDK(bool isStop)
{
    AttributionSdk& sdk = *Global<Device>().attribution;
    if (bool& started = Global<Statics>().startSDK; !started && !isStop) {
        sdk.Start();
        started = true;
    } else if (isStop != sdk.IsStopped()) {
        sdk.SetStopped(isStop);
    }
}

void AppsFlyerTrackerCallbacks::onConversionDataSuccess(const std::string& conversion)
{
    OnMainThread([conversion] { StoreAppsFlyerInfo(ParseAnswer(conversion)); });
}

void AppsFlyerTrackerCallbacks::Declare(Fields& fields)
{
    fields("isDebug", isDebug);
    fields("getConversionData", getConversionData);
}

void AppsFlyerTrackerCallbacks::OnCreate()
{
    if (std::exchange(Global<Statics>().StartFinished, true))
        return;
    SetName(kObjectName);
    sceneObject().SurviveSceneLoads();
}

void AppsFlyerTrackerCallbacks::OnStart()
{
    if (Global<Statics>().instance)
        return;
    Global<Statics>().instance = *this;

    AttributionSdk& sdk = *Global<Device>().attribution;
    const Settings& settings = Global<Settings>();
    isDebug = isDebug || GameManager::Instance().isTest;
    sdk.SetDebug(isDebug);
    sdk.Initialise(settings.ServiceId("appsFlyerDevKey"), settings.ServiceId("appsFlyerAppId"),
                   getConversionData ? &onConversionDataSuccess : nullptr);
    if (Prefs::GetString(kDeferStartKey).empty())
        StopAppsflyerSDK(false);
}

bool AppsFlyerTrackerCallbacks::OnMessage(std::string_view message, std::string_view text)
{
    if (message == "onConversionDataSuccess") {
        onConversionDataSuccess(std::string(text));
        return true;
    }
    return message == "onConversionDataFail" || message == "onAppOpenAttribution" ||
           message == "onAppOpenAttributionFailure";
}

} // namespace dischost
