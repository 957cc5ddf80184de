#pragma once

#include "net/KwelKcpParams.h"

#include <atomic>
#include <memory>

namespace dischost {

/// A KCP conversation with one server over UDP and IPv4. It runs from when it is made until it is dropped, fails or
/// times out, and is never restarted. It knows nothing of frames.
class KcpClient {
public:
    /// These run on the network thread and are released there. One that has begun may outlast the transport.
    struct Hooks {
        /// Returns false to stop the transport with an error.
        std::function<bool(std::string_view)> OnMessage;
        /// The transport has stopped, and at most one of these two is called, once.
        std::function<void()> OnTimeout;
        std::function<void()> OnError;
    };

    /// Looks the host up. An unknown one is an error of the first datagram that is to be sent.
    KcpClient(const std::string& ip, int port, int conv, const KwelKcpParams& p, Hooks hooks);
    ~KcpClient();
    KcpClient(const KcpClient&) = delete;
    KcpClient& operator=(const KcpClient&) = delete;

    /// Queues one message. One that the protocol cannot carry is dropped.
    void Send(std::string block);
    /// Whether every message has had its first chance to leave.
    bool IsSendListEmpty() const { return *unsent_ == 0; }

    /// Takes `message` as if the server had sent it.
    void HandleReceive(std::string message);

private:
    class Socket;

    std::shared_ptr<std::atomic<std::size_t>> unsent_;
    std::weak_ptr<Socket> socket_;
};

} // namespace dischost
