#pragma once

#include "net/KcpClient.h"
#include "net/LinkCallbacks.h"

namespace dischost {

/// A script's KCP link to a game server. It has no handshake, so `onConnect` is never called, and it never closes
/// itself: it reports trouble and leaves the rest to the script. Main thread only; always made by std::make_shared.
class KwelKcpClient : public std::enable_shared_from_this<KwelKcpClient> {
public:
    /// Later changes to `p` reach the protocol settings of the next transport, and nothing else. Throws without it.
    KwelKcpClient(std::string ip, int port, int conv, LinkCallbacks callbacks, std::shared_ptr<KwelKcpParams> p);

    /// Starts a new transport. Replacing one leaves the link waiting to close.
    void Connect();
    /// Drops the transport, and leaves the link waiting to close.
    void Destroy();
    /// A link that waits to close is silent: no messages, no heartbeats, no reports. It still sends.
    void SetWaitingClose(bool waiting) { isWaitingClose_ = waiting; }

    /// These two connect first if there is no transport. The first throws when the message cannot be encoded.
    void SendLuaProto(std::uint16_t protoID, std::string strData);
    void Send(std::string sb);
    bool IsSendListEmpty() const { return !client_ || client_->IsSendListEmpty(); }

    /// Once a frame: sends the heartbeat that is due, and reports each second for which an answer is overdue.
    void OnUpdate();
    /// An answer has come, with the server's time in milliseconds if it told it.
    void OnHeartBeat(std::optional<std::int64_t> time);

    /// Takes `rb` as bytes from the server.
    void OnMessage(std::string rb);
    void OnTimeOut() { Report(KwelSocketDisconnectReason::KcpTimeOut); }
    void OnError() { Report(KwelSocketDisconnectReason::KcpError); }

private:
    KcpClient::Hooks MakeHooks();
    void Dispatch(const std::vector<RltLuaMessage>& messages);
    void Report(KwelSocketDisconnectReason reason);

    std::string ip_;
    int port_;
    int conv_;
    LinkCallbacks callbacks_;
    std::shared_ptr<KwelKcpParams> kcpParams_;
    KwelKcpParams initialParams_;

    std::optional<KcpClient> client_;
    /// Counts the transports that were dropped, to tell what they still report from news of the current one.
    int generation_ = 0;
    bool isWaitingClose_ = false;
    double lastReceiveTime_ = 0;
    double lastSendTime_ = 0;
};

} // namespace dischost
