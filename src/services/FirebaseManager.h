#pragma once

#include "core/Singleton.h"
#include "device/MessagingSdk.h"
#include "engine/tasks/Task.h"

#include <vector>

namespace dischost {

/// Push messaging: it stores each new registration token and hands it to the scripts. Main thread only.
class FirebaseManager : public Singleton<FirebaseManager> {
public:
    /// Subscribes once the service has found its dependencies. Each call subscribes again.
    void InitFirebaseMessage();
    /// Ends one subscription.
    void RemoveFirebaseMessage();

    /// Ignores the token that is stored already.
    static void OnTokenReceived(const std::string& token);
    static Task WaitForTokenReceived(std::string token);

    /// Logs "game_start" and whether the player has ever bought anything. Throws when the service fails.
    static void InitFirebasePurchase();

private:
    using Subscriptions = std::vector<MessagingSdk::Subscription>;

    static void SetUpMessaging(Subscriptions& subscriptions);

    /// Shared with a running check, which may outlast an instance that a script made.
    std::shared_ptr<Subscriptions> subscriptions_ = std::make_shared<Subscriptions>();
};

} // namespace dischost
