#pragma once

#include "net/TcpClient.h"

namespace dischost {

/// A script's TCP link to a game server. Nothing reconnects by itself. Main thread only; always made by
/// std::make_shared.
class KwelTcpClient : public std::enable_shared_from_this<KwelTcpClient> {
public:
    /// The numbers are what the scripts see. Closing the socket on purpose changes none of them.
    enum State { kNotConnected, kConnecting, kConnectFailed, kConnected };

    struct Options {
        bool needHeartBeat = true;
        std::uint16_t heartBeatProtoID = 5;
        std::uint16_t rHeartBeatProtoID = 6;
        /// Both in seconds of game time.
        float interval = 5;
        float timeout = 15;
        /// Heartbeat answers also go to the message function.
        bool needLuaHBCallback = false;
        /// Milliseconds between reads.
        int tSleep = 50;
    };

    KwelTcpClient(std::string ip, int port, LinkCallbacks callbacks, const Options& options);

    /// The current transport, or null. The scripts may replace it.
    std::shared_ptr<TcpClient> transport;
    /// Follows each loss of the link, whether or not that was reported, just before the socket closes.
    std::function<void()> onClose;

    /// Connects over a new transport. Does nothing while a connect is under way.
    void Connect();
    bool CheckConnect() const { return transport && transport->Connected(); }
    int GetClientState() const { return state_; }

    /// Dropped unless connected. A message that cannot be encoded loses the link.
    void SendLuaProto(std::uint16_t ID, std::string Data) { SendMessage({ID, std::move(Data)}); }
    void SendMessage(const ReqLuaMessage& reqProto);

    void SetHeartBeatInterval(float interval) { options_.interval = interval; }
    void SetHeartBeatTimeOut(float timeout) { options_.timeout = timeout; }

    /// Once a frame: sends the heartbeat that is due, and gives up on a server that answers none.
    void OnUpdate();
    void SendHeartBeat();
    /// An answer has come, with the server's time in milliseconds if it told it.
    void OnHeartBeat(std::optional<std::int64_t> time);

    /// Counts the link as lost, and closes its socket after the script calls that are already queued.
    void OnClose();
    /// Closes the socket, and tells nobody.
    void Disconnect();

private:
    std::shared_ptr<TcpClient> MakeTransport();
    void FinishConnect();
    void Lose(KwelSocketDisconnectReason reason);

    std::string ip_;
    int port_;
    LinkCallbacks callbacks_;
    Options options_;
    State state_ = kNotConnected;
    /// Kept until its connect has finished, even if the scripts replace it.
    std::shared_ptr<TcpClient> connecting_;
    double lastReceiveGameTime_ = 0;
    double lastSendGameTime_ = 0;
};

} // namespace dischost
