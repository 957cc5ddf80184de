#pragma once

#include "core/Singleton.h"
#include "engine/web/Url.h"

namespace dischost {

/// The login token, and what the scripts keep about the account. It outlasts a restart. Main thread only.
class LoginManager : public Singleton<LoginManager> {
public:
    bool BraskTokenDisabled = false;
    bool HasGuest = false;
    std::string BindedFacebook;
    std::string BindedEmail;
    std::string BindedApple;
    std::string FBEmailName;
    std::string LoginEmailName;
    std::string LoginEmailVerifyCode;

    /// Empty when there is none. It belongs in no log.
    static std::string GetBraskToken();
    static void SetBraskToken(const std::string& token);
    static std::string GetFireBaseToken();

    /// What every web API request and log upload carries: the platform, the version and the token.
    static WebFields RequestHeaders();

private:
    std::string token_;
};

} // namespace dischost
