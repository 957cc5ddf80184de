/*
 * Plays the server's side of TCP and KCP connections on the loopback address, without threads.
 * Sockets are non-blocking, so each Poll takes what has already arrived, adds it to `received` and
 * returns. Nothing is accepted or read between polls, so a test has to keep calling it.
 */
#include "support/peers/Peers.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

namespace dischost {
namespace {

/// Returns the port, or 0.
template <class Address>
int BindTo(int socket, Address address, in_port_t Address::*port)
{
    // The address comes with port 0, which lets the system choose a free one. getsockname then
    // writes the chosen port back into this copy.
    socklen_t size = sizeof address;
    auto* general = reinterpret_cast<sockaddr*>(&address);
    return bind(socket, general, size) == 0 && getsockname(socket, general, &size) == 0 ? ntohs(address.*port) : 0;
}

int BindToLoopback(int socket, int family)
{
    if (family == AF_INET6)
        return BindTo(socket, {.sin6_family = AF_INET6, .sin6_addr = in6addr_loopback}, &sockaddr_in6::sin6_port);
    return BindTo(socket, {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}}, &sockaddr_in::sin_port);
}

} // namespace

TcpPeer::TcpPeer(int family) : listener_(socket(family, SOCK_STREAM | SOCK_NONBLOCK, 0))
{
    port = BindToLoopback(listener_, family);
    listen(listener_, 8);
}

TcpPeer::~TcpPeer()
{
    HangUp(false);
    close(listener_);
}

void TcpPeer::Poll()
{
    // With no client waiting, accept fails at once and the present one stays.
    if (const int client = accept(listener_, nullptr, nullptr); client >= 0) {
        HangUp(false);
        client_ = client;
        clientClosed = false;
        ++accepted;
    }
    char buffer[65536];
    // Starts at -1 because 0 means that the client has closed its end. Without a client the loop
    // never sets it.
    ssize_t size = -1;
    while (client_ >= 0 && (size = recv(client_, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
        received.append(buffer, static_cast<std::size_t>(size));
    clientClosed |= size == 0 || (client_ >= 0 && errno == ECONNRESET);
}

void TcpPeer::Send(std::string_view bytes) const
{
    // MSG_NOSIGNAL keeps a write to a closed connection from ending the test process with SIGPIPE.
    send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void TcpPeer::HangUp(bool reset)
{
    if (client_ < 0)
        return;
    // Lingering for zero seconds makes close send a reset. With it off, close ends the connection
    // in the normal way.
    const linger abort{.l_onoff = reset, .l_linger = 0};
    setsockopt(client_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close(std::exchange(client_, -1));
}

KcpPeer::KcpPeer() : socket_(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0))
{
    port = BindToLoopback(socket_, AF_INET);
}

KcpPeer::~KcpPeer()
{
    close(socket_);
}

void KcpPeer::Poll()
{
    const auto now =
        static_cast<Kcp::Time>(std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1));
    // Reads `client_` when a datagram is sent, so replies go to the latest sender.
    const auto output = [this](std::string_view datagram) {
        sendto(socket_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&client_), sizeof client_);
    };
    char buffer[2048];
    sockaddr_in sender{};
    socklen_t senderSize = sizeof sender;
    for (ssize_t size;
         (size = recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &senderSize)) > 0;) {
        // Clients are told apart by port. `client_` starts with port 0, so the first datagram
        // creates the conversation before `kcp_` is used.
        if (std::exchange(client_, sender).sin_port != sender.sin_port)
            kcp_.emplace(KcpSettings{.conversation = 7, .interval = 10, .congestionControl = false}, output);
        kcp_->Input({buffer, static_cast<std::size_t>(size)}, now);
        while (auto message = kcp_->Receive())
            received.push_back(*message);
    }
    // Also without new datagrams, since KCP sends its acknowledgements and repeats from here.
    if (kcp_)
        kcp_->Update(now);
}

} // namespace dischost
