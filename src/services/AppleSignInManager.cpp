#include "services/AppleSignInManager.h"

#include "device/Device.h"
#include "engine/base/Log.h"
#include "engine/storage/Base64.h"
#include "engine/storage/Preferences.h"
#include "services/Bridge.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

Json ToJson(const PersonName& name)
{
    return {
        {"NamePrefix", OrNull(name.prefix)},
        {"GivenName", OrNull(name.given)},
        {"MiddleName", OrNull(name.middle)},
        {"FamilyName", OrNull(name.family)},
        {"NameSuffix", OrNull(name.suffix)},
        {"Nickname", OrNull(name.nickname)},
        {"PhoneticRepresentation", name.phonetic ? ToJson(*name.phonetic) : Json()},
    };
}

Json ToJson(const AppleCredential& credential)
{
    if (!credential.isAppleId)
        return nullptr;
    const auto numbers = [](const std::string& bytes) { return std::vector<std::uint8_t>(bytes.begin(), bytes.end()); };
    const Json scopes = credential.authorizedScopes ? Json(*credential.authorizedScopes) : Json();
    const Json name = credential.fullName ? ToJson(*credential.fullName) : Json();
    return {
        {"IdentityToken", numbers(credential.identityToken)},
        {"AuthorizationCode", numbers(credential.authorizationCode)},
        {"State", OrNull(credential.state)},
        {"User", credential.user},
        {"AuthorizedScopes", scopes},
        {"FullName", name},
        {"Email", OrNull(credential.email)},
        {"RealUserStatus", credential.realUserStatus},
        {"_identityToken", Base64::Encode(credential.identityToken)},
        {"_authorizationCode", Base64::Encode(credential.authorizationCode)},
        {"_state", OrNull(credential.state)},
        {"_user", credential.user},
        {"_authorizedScopes", scopes},
        {"_hasFullName", credential.fullName.has_value()},
        {"_fullName", name},
        {"_email", OrNull(credential.email)},
        {"_realUserStatus", credential.realUserStatus},
    };
}

const char* FunctionFor(const std::string& step, const char* login, const char* showAccountData)
{
    return step == "Login" ? login : step == "ShowAccountData" ? showAccountData : nullptr;
}

AppleSignInService::OnError LoginFail(const char* warning, const std::string& step)
{
    return [warning, step](const std::string& error) {
        Log::Warning("{}{}", warning, error);
        if (const char* function =
                FunctionFor(step, "AppleLoginManager.BindAppleFail", "AppleLoginManager.SwitchAppleFail"))
            QueueCall(function);
    };
}

} // namespace

void AppleSignInManager::init()
{
    if (auto service = Global<Device>().appleSignIn->CreateService())
        _signInService = std::move(service);
    else
        Log::Info("AppleSignInManager 不支持的平台");
}

void AppleSignInManager::appleSignInUpdate() const
{
    if (_signInService)
        _signInService->Update();
}

void AppleSignInManager::SignInWithApple(Text step)
{
    Log::Info("AppleSignInManager Sign in with Apple  ");
    Log::Info("AppleSignInManager Sign in with Apple 2 ");
    if (!_signInService)
        return Log::Info("AppleSignInManager has no sign-in service");
    _signInService->LogIn(
        AppleSignInService::kFullName | AppleSignInService::kEmail,
        [this, step](const std::optional<AppleCredential>& credential) {
            if (credential)
                LoginSuccess(*credential, step);
            else
                Log::Warning("AppleSignInManager credential null");
        },
        LoginFail("AppleSignInManager Sign in with Apple failed ", step));
}

void AppleSignInManager::AttemptQuickLogin(Text step)
{
    if (!_signInService)
        return;
    _signInService->QuickLogIn(
        [this, step](const std::optional<AppleCredential>& credential) {
            if (credential && credential->isAppleId)
                LoginSuccess(*credential, step);
        },
        LoginFail("AppleSignInManager Quick Login Failed ", step));
}

void AppleSignInManager::CheckCredentialStatusForUserId(Text userId) const
{
    if (!_signInService)
        return;
    _signInService->GetCredentialState(
        userId,
        [](CredentialState state) {
            Log::Info("AppleSignInManager CheckCredentialStatusForUserId {}", NameOf(state));
            if (state == CredentialState::Revoked || state == CredentialState::NotFound)
                Global<Preferences>().Remove(AppleUserIdKey);
        },
        [](Text error) { Log::Warning("AppleSignInManager Error while trying to get credential state {}", error); });
}

void AppleSignInManager::LoginSuccess(const AppleCredential& credential, Text step)
{
    Global<Preferences>().SetString(AppleUserIdKey, credential.user);
    if (const char* function =
            FunctionFor(step, "AppleLoginManager.BindApple", "AppleLoginManager.GetAppleInfoCallback"))
        OnMainThread([this, function, text = CompactText(ToJson(credential))] {
            apple_auth = text;
            LuaFileManager::Call(function, text);
        });
}

} // namespace dischost
