#pragma once

#include "net/wire/Kcp.h"

#include <netinet/in.h>

namespace dischost {

/// A TCP server for one client at a time on a free loopback port. It has no thread: the test polls it.
class TcpPeer {
public:
    explicit TcpPeer(int family = AF_INET);
    ~TcpPeer();

    /// 0 when the machine has no such loopback address.
    int port = 0;
    int accepted = 0;
    std::string received;
    bool clientClosed = false;

    /// Takes a new client in place of the last, and reads what has come.
    void Poll();
    void Send(std::string_view bytes) const;
    /// In good order, or with a reset.
    void HangUp(bool reset);

private:
    int listener_;
    int client_ = -1;
};

/// A KCP server for conversation 7 on a free loopback port, likewise polled.
class KcpPeer {
public:
    KcpPeer();
    ~KcpPeer();

    int port = 0;
    std::vector<std::string> received;

    /// A new client begins a new conversation.
    void Poll();
    void Send(std::string_view message) { kcp_.value().Send(message); }
    bool AllAcknowledged() const { return kcp_.value().unacknowledged() == 0; }

private:
    int socket_;
    sockaddr_in client_{};
    std::optional<Kcp> kcp_;
};

} // namespace dischost
