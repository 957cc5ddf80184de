#include "services/LogHelper.h"

#include "core/SystemInfoHelper.h"
#include "core/Utils.h"
#include "engine/base/Text.h"
#include "services/TelemetryRow.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

constexpr int kMaxValueUnits = 2048;

/// A character that would be cut in two is left out.
std::string CutToUtf16Units(std::string text, int units)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        units -= byte >= 0xf0 ? 2 : (byte & 0xc0) != 0x80;
        if (units < 0)
            text.resize(i);
    }
    return text;
}

} // namespace

void LogHelper::LogFixLogOnBigQuery(OptionalText eventName, OptionalText key, OptionalText value)
{
    if (!value)
        return;
    const std::string user = PlayerPrefsManager::GetString(PlayerPrefsManager::USER_ID);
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
