#pragma once

#include "net/LinkCallbacks.h"

namespace dischost {

enum class NetworkState { CONNECTED, DISCONNECTED, CONNECTING };

/// One TCP connection to a game server, over IPv4 or IPv6. It is connected at most once, and closes when it is dropped.
/// Main thread only, and so are its callbacks. Always made by std::make_shared.
///
/// A server that hangs up in good order is not reported: that shows as a failing send or a missed heartbeat.
class TcpClient : public std::enable_shared_from_this<TcpClient> {
public:
    TcpClient(std::string ip, int port) : ip_(std::move(ip)), port_(port) {}
    ~TcpClient() { CloseSocket(); }
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    /// The first failure to receive, decode, encode or write, after the messages that came before it.
    std::function<void()> OnError;
    /// Each heartbeat answer, with its server time.
    std::function<void(std::optional<std::int64_t>)> OnHeartBeat;
    LinkCallbacks::Message DealMessageFunc;
    std::uint16_t RltHeartBeatProtoID = 0;
    /// Heartbeat answers also go to `DealMessageFunc`.
    bool NeedLuaHearbeatCallback = false;
    /// Milliseconds between reads. What arrives meanwhile is delivered as one batch.
    int ThreadSleepTime = 50;

    /// Looks the host up, and connects in the background. `onFinished` is called once, whatever the outcome, and
    /// at once for an unknown host.
    void Connect(std::function<void()> onFinished);
    bool Connected() const { return state_ == NetworkState::CONNECTED; }

    /// Never waits. Does nothing unless connected.
    void SendMessage(const ReqLuaMessage& message);

    /// What was sent before still leaves; nothing more is delivered.
    void CloseSocket();

private:
    class Socket;

    void FinishConnect(bool connected);
    void Dispatch(const std::vector<RltLuaMessage>& messages);
    void ReportError();

    std::string ip_;
    int port_;
    NetworkState state_ = NetworkState::DISCONNECTED;
    std::function<void()> onConnectFinished_;
    std::weak_ptr<Socket> socket_;
};

} // namespace dischost
