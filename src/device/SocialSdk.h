#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dischost {

struct SocialAnswer {
    /// Empty on success.
    std::string error;
    bool cancelled = false;
    /// JSON text.
    std::string raw;
    /// Of an app request.
    std::vector<std::string> recipients;
};

struct AppRequest {
    std::string message;
    /// Without any, the player picks among the friends that `filters` let through.
    std::vector<std::string> recipients;
    std::vector<std::string> filters;
    /// "send" or empty.
    std::string actionType;
    std::optional<int> maxRecipients;
    std::string data;
    std::string title;
};

/// The social network: login, its graph, requests to friends, and app events.
class SocialSdk {
public:
    using Text = const std::string&;
    using Callback = std::function<void(const SocialAnswer&)>;

    virtual ~SocialSdk() = default;

    /// `onShown` hears false when one of the network's dialogs covers the game, and true when that is gone.
    virtual void Initialise(std::function<void()> done, std::function<void(bool)> onShown) = 0;
    virtual bool IsInitialised() const = 0;
    virtual void ActivateApp() = 0;
    /// `done` gets the address that the application was opened with, or "".
    virtual void FetchAppLink(std::function<void(Text)> done) = 0;

    virtual void LogIn(const std::vector<std::string>& readPermissions, Callback done) = 0;
    virtual void LogOut() = 0;
    /// Nothing unless a user is logged in. Any thread may ask.
    virtual std::optional<std::string> accessToken() const = 0;

    /// `query` is a path with its fields, or the whole address of a further page, which can hold the token.
    virtual void GraphGet(Text query, Callback done) = 0;
    /// `done` may be empty.
    virtual void SendRequest(const AppRequest& request, Callback done) = 0;

    virtual void LogEvent(Text name, std::optional<float> valueToSum,
                          const std::map<std::string, std::string>& parameters) = 0;
    virtual void LogPurchase(float amount) = 0;
};

} // namespace dischost
