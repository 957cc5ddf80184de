/*
 * Forwards game events to the analytics, attribution and social SDKs and posts one kind of row to
 * the log collector. The general Firebase calls go through `CallGuarded`, which shares the flag
 * `IsCheckingFirebase` and may run a call a second time, later. The Facebook calls run inside
 * `Quietly`, while the two purchase calls above them go straight to their SDK.
 */
#include "services/LogHelper.h"

#include "core/SystemInfoHelper.h"
#include "core/Utils.h"
#include "device/AnalyticsSdk.h"
#include "device/AttributionSdk.h"
#include "device/Device.h"
#include "device/SocialSdk.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "services/Bridge.h"
#include "services/TelemetryRow.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

constexpr int kMaxValueUnits = 2048;

/// A character that would be cut in two is left out.
std::string CutToUtf16Units(std::string text, int units)
{
    // A UTF-8 byte of 0xf0 or more starts a character of two UTF-16 units, a continuation byte
    // counts 0, and any other byte counts 1. With 1 unit left, a four-byte character takes the
    // count to -1, and the text ends before its first byte. That also ends the loop.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        units -= byte >= 0xf0 ? 2 : (byte & 0xc0) != 0x80;
        if (units < 0)
            text.resize(i);
    }
    return text;
}

void CallGuarded(const std::function<void(AnalyticsSdk&)>& call)
{
    std::atomic<bool>& checking = Global<LogHelper>().IsCheckingFirebase;
    AnalyticsSdk& sdk = *Global<Device>().analytics;
    if (checking || Quietly([&] { call(sdk); }))
        return;

    // Holds `call` by value, because the check may answer after this function has returned.
    const auto retry = [call, &sdk, &checking](DependencyStatus status) {
        if (status == DependencyStatus::Available)
            Quietly([&] { call(sdk); });
        checking = false;
    };
    // Raised before the check starts. If the answer came during `CheckDependencies`, raising it
    // afterwards would leave it set and block later calls.
    checking = true;
    if (!Quietly([&] { sdk.CheckDependencies(retry); }))
        checking = false;
}

} // namespace

void LogHelper::LogFirebaseEvent(Text name)
{
    // `[=]` copies the strings behind the references, so a late retry doesn't depend on the
    // caller's strings.
    CallGuarded([=](AnalyticsSdk& sdk) { sdk.LogEvent(name, {}); });
}

void LogHelper::LogFirebaseEvent(Text name, Text parameterName, Text parameterValue)
{
    CallGuarded([=](AnalyticsSdk& sdk) { sdk.LogEvent(name, {{parameterName, parameterValue}}); });
}

void LogHelper::FirebaseSetUserProperty(Text key, Text value)
{
    CallGuarded([=](AnalyticsSdk& sdk) { sdk.SetUserProperty(key, value); });
}

void LogHelper::FirebaseSetUserId(Text userId)
{
    // One guarded call sets both ids, so when the second fails, the retry sets the first again
    // too.
    CallGuarded([=](AnalyticsSdk& sdk) {
        sdk.SetUserId(userId);
        sdk.SetCrashUserId(userId);
    });
}

void LogHelper::LogFirebasePurchaseEvent(Text name, Text parameterName, Text parameterValue)
{
    Global<Device>().analytics->LogEvent(name, {{parameterName, parameterValue}});
}

void LogHelper::LogAppsflyPurchaseEvent(Text currency, Text amount)
{
    const LogHelper& names = Global<LogHelper>();
    // The two names are the parameter keys below. If they were equal, currency and amount could
    // not be told apart.
    if (names.AF_CURRENCY == names.AF_REVENUE)
        Fail("AF_CURRENCY and AF_REVENUE are both \"{}\"", names.AF_REVENUE);
    Global<Device>().attribution->SendEvent(names.AF_PURCHASE,
                                            {{names.AF_CURRENCY, currency}, {names.AF_REVENUE, amount}});
}

void LogHelper::LogFacebookEvent(Text name, std::optional<float> valueToSum)
{
    Quietly([&] { Global<Device>().social->LogEvent(name, valueToSum, {}); });
}

void LogHelper::LogFacebookUnlockEvent(Text description)
{
    Quietly([&] {
        Global<Device>().social->LogEvent("fb_mobile_achievement_unlocked", 1.0f, {{"fb_description", description}});
    });
}

void LogHelper::LogFacebookPurchaseEvent(float amount)
{
    Quietly([&] {
        if (SocialSdk& sdk = *Global<Device>().social; sdk.IsInitialised())
            sdk.LogPurchase(amount);
    });
}

void LogHelper::LogFixLogOnBigQuery(OptionalText eventName, OptionalText key, OptionalText value)
{
    if (!value)
        return;
    const std::string user = PlayerPrefsManager::GetString(PlayerPrefsManager::USER_ID);
    // A missing event name or key is sent as null. The limit covers the value alone, so the user
    // id and the colon come on top of it.
    const Json row{
        {"event", eventName ? Json(*eventName) : Json()},
        {"eKey", key ? Json(*key) : Json()},
        {"eValue", user + ":" + CutToUtf16Units(ValidUtf8(*value), kMaxValueUnits)},
        {"device_id", SystemInfoHelper::getDeviceCode()},
        {"country", SystemInfoHelper::getCountryCode()},
        {"ctime", Utils::GetTimeStamp(true)},
    };
    PostTelemetryRow("/velmora/fixlog", row, {.indented = true});
}

} // namespace dischost
