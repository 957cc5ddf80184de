#pragma once

#include "core/Singleton.h"
#include "device/AnalyticsSdk.h"
#include "device/MessagingSdk.h"
#include "engine/tasks/Task.h"

#include <atomic>
#include <vector>

namespace dischost {

/// Push messaging: it listens for messages and tokens, stores each new registration token and hands it to the
/// scripts. Main thread only.
class FirebaseManager : public Singleton<FirebaseManager> {
public:
    /// Subscribes once the service has found its dependencies. Each call subscribes again.
    void InitFirebaseMessage();
    /// Ends one subscription.
    void RemoveFirebaseMessage();

    /// Accepts any message, and does nothing with it.
    static void OnMessageReceived(const PushMessage& message);
    /// Ignores the token that is stored already.
    static void OnTokenReceived(const std::string& token);
    static Task WaitForTokenReceived(std::string token);

    /// Logs "game_start" and whether the player has ever bought anything. Throws when the service fails.
    static void InitFirebasePurchase();

    /// What the last check of `InitFirebaseMessage` found; `UnavailableOther` before it ends.
    DependencyStatus dependencyStatus() const { return shared_->dependencyStatus; }

private:
    using Subscriptions = std::vector<MessagingSdk::Subscription>;

    /// Shared with a running check, which may outlast an instance that a script made.
    struct Shared {
        std::atomic<DependencyStatus> dependencyStatus = DependencyStatus::UnavailableOther;
        /// Main thread only.
        Subscriptions subscriptions;
    };

    static void SetUpMessaging(Subscriptions& subscriptions);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

} // namespace dischost
