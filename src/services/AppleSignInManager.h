#pragma once

#include "device/AppleSignInSdk.h"

namespace dischost {

/// The native Sign in with Apple: `Global<AppleSignInManager>()`. The scripts hear the results in `AppleLoginManager`.
/// Main thread only.
class AppleSignInManager {
public:
    using Text = const std::string&;

    /// The preference that holds the user id of the last credential.
    static constexpr const char* AppleUserIdKey = "AppleUserId";

    /// Null before `init` and where the platform has none; the calls below then do nothing.
    std::shared_ptr<AppleSignInService> _signInService;
    /// The last credential that went to the scripts, as JSON. It belongs in no log.
    std::string apple_auth;

    void init();
    /// Once a frame. This is when the answers come.
    void appleSignInUpdate() const;

    /// `step` is "Login" or "ShowAccountData", and picks the script functions. Any other reaches none.
    void SignInWithApple(Text step);
    void AttemptQuickLogin(Text step);
    /// Deletes the stored user id if the credential is revoked or unknown.
    void CheckCredentialStatusForUserId(Text userId) const;

private:
    void LoginSuccess(const AppleCredential& credential, Text step);
};

} // namespace dischost
