#include "net/HttpManager.h"

#include "core/CoroutineManager.h"
#include "core/PlayerPrefsManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/storage/Settings.h"
#include "engine/web/WebRequest.h"
#include "net/HttpRequestHelper.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

/// The answer's country code as a record of texts has it: nothing when the answer is no object or the member is
/// missing or null, and a number or boolean as its text.
std::optional<std::string> CountryCodeIn(std::string_view answer)
{
    try {
        const Json record = ParseJson(answer, "country");
        const auto member = record.is_object() ? record.find("countryCode") : record.end();
        if (member == record.end() || member->is_null() || member->is_structured())
            return std::nullopt;
        return member->is_string() ? member->get<std::string>() : member->dump();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

void HttpManager::Update()
{
    float& timer = Global<HttpManager>().timer_;
    timer += Global<Clock>().deltaTime();
    if (timer >= 1) {
        timer = 0;
        HttpRequestHelper::UpdateBySecond();
    }
}

TaskHandle HttpManager::GetCountryCode()
{
    if (Global<Settings>().countryLookupUrl.empty())
        return {};
    return CoroutineManager::StartCoroutine(RequestCountryCode());
}

Task HttpManager::RequestCountryCode()
{
    WebRequest request(Global<Settings>().countryLookupUrl);
    co_await request;
    if (!request.error().empty())
        co_return;
    if (const std::optional<std::string> country = CountryCodeIn(request.body()))
        PlayerPrefsManager::SetString(PlayerPrefsManager::COUNTRY, *country);
}

} // namespace dischost
