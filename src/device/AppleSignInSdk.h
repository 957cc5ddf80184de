#pragma once

#include "engine/base/Enum.h"

#include <functional>
#include <memory>
#include <string>

namespace dischost {

struct PersonName {
    std::optional<std::string> prefix, given, middle, family, suffix, nickname;
    std::shared_ptr<const PersonName> phonetic;
};

struct AppleCredential {
    /// False for a stored password, which has only its `user`.
    bool isAppleId = true;
    std::string user;
    /// Both are raw bytes.
    std::string identityToken;
    std::string authorizationCode;
    std::optional<std::string> state;
    std::optional<std::vector<std::string>> authorizedScopes;
    std::optional<PersonName> fullName;
    std::optional<std::string> email;
    /// 0 not supported, 1 not determined, 2 likely real.
    int realUserStatus = 0;
};

enum class CredentialState { Revoked, Authorized, NotFound, Transferred };
DISCHOST_ENUM(CredentialState, Revoked, Authorized, NotFound, Transferred)

/// Answers only from inside `Update`, and so on the main thread.
class AppleSignInService {
public:
    static constexpr int kFullName = 1;
    static constexpr int kEmail = 2;

    using OnCredential = std::function<void(const std::optional<AppleCredential>&)>;
    using OnError = std::function<void(const std::string&)>;

    virtual ~AppleSignInService() = default;

    virtual void Update() = 0;

    /// `options` are the bits of what to ask the player for.
    virtual void LogIn(int options, OnCredential done, OnError failed) = 0;
    /// With a credential that the device already has.
    virtual void QuickLogIn(OnCredential done, OnError failed) = 0;
    virtual void GetCredentialState(const std::string& user, std::function<void(CredentialState)> done,
                                    OnError failed) = 0;
};

class AppleSignInSdk {
public:
    virtual ~AppleSignInSdk() = default;

    /// Null where the platform does not support it.
    virtual std::shared_ptr<AppleSignInService> CreateService() = 0;
};

} // namespace dischost
