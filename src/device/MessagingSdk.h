#pragma once

#include <functional>
#include <string>

namespace dischost {

/// Push messaging. The system shows the messages, so all that the host needs is the device's address.
class MessagingSdk {
public:
    using Subscription = int;

    virtual ~MessagingSdk() = default;

    /// `onToken` gets the registration token, at the start and whenever it changes.
    virtual Subscription Subscribe(std::function<void(const std::string&)> onToken) = 0;
    virtual void Unsubscribe(Subscription subscription) = 0;
};

} // namespace dischost
