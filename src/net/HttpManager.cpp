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

std::string CountryCodeIn(std::string_view answer)
{
    try {
        return ParseJson(answer, "country").at("countryCode").get<std::string>();
    } catch (const std::exception&) {
        return "";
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
    const std::string country = request.error().empty() ? CountryCodeIn(request.body()) : "";
    if (!country.empty())
        PlayerPrefsManager::SetString(PlayerPrefsManager::COUNTRY, country);
}

} // namespace dischost
