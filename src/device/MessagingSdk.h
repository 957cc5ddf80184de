#pragma once

#include <functional>
#include <map>
#include <string>

namespace dischost {

/// A push message as the device received it. Any part may be empty.
struct PushMessage {
    std::string messageType;
    std::string title;
    std::string body;
    /// Who sent it.
    std::string from;
    std::string link;
    std::map<std::string, std::string> data;
};

/// Push messaging. The system shows the messages; the host hears of them and of the device's address.
class MessagingSdk {
public:
    using Subscription = int;

    virtual ~MessagingSdk() = default;

    /// `onMessage` gets each message that reaches the running application. `onToken` gets the registration token, at
    /// the start and whenever it changes. Both may come on any thread, until the subscription ends.
    virtual Subscription Subscribe(std::function<void(const PushMessage&)> onMessage,
                                   std::function<void(const std::string&)> onToken) = 0;
    /// Ends both.
    virtual void Unsubscribe(Subscription subscription) = 0;
};

} // namespace dischost
