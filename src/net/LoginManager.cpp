#include "net/LoginManager.h"

#include "core/PlayerPrefsManager.h"
#include "core/SystemInfoHelper.h"

namespace dischost {
namespace {

constexpr std::string_view PrefKey_BraskToken = "Brask_Token";

} // namespace

std::string LoginManager::GetBraskToken()
{
    std::string& token = Instance().token_;
    if (token.empty())
        token = PlayerPrefsManager::GetString(PrefKey_BraskToken);
    return token;
}

void LoginManager::SetBraskToken(const std::string& token)
{
    Instance().token_ = token;
    PlayerPrefsManager::SetString(PrefKey_BraskToken, token);
}

std::string LoginManager::GetFireBaseToken()
{
    return PlayerPrefsManager::GetString(PlayerPrefsManager::FIREBASE_TOKEN);
}

WebFields LoginManager::RequestHeaders()
{
    // The servers expect "android" from every platform.
    return {
        {"OS-TYPE", "android"}, {"APP-VERSION", SystemInfoHelper::getVersionCode()}, {"BRASK-TOKEN", GetBraskToken()}};
}

} // namespace dischost
