#include "net/KwelTcpClient.h"

#include "engine/base/Clock.h"
#include "net/QueueScriptCall.h"

namespace dischost {

KwelTcpClient::KwelTcpClient(std::string ip, int port, LinkCallbacks callbacks, const Options& options)
    : ip_(std::move(ip)), port_(port), callbacks_(std::move(callbacks)), options_(options)
{}

void KwelTcpClient::Connect()
{
    if (state_ == kConnecting)
        return;
    Disconnect();
    state_ = kConnecting;
    const std::shared_ptr<TcpClient> fresh = transport = connecting_ = MakeTransport();
    fresh->Connect([weak = weak_from_this()] {
        if (const auto link = weak.lock())
            link->FinishConnect();
    });
}

std::shared_ptr<TcpClient> KwelTcpClient::MakeTransport()
{
    auto made = std::make_shared<TcpClient>(ip_, port_);
    // A transport that has been replaced no longer speaks for the link.
    const auto owner = [weak = weak_from_this(), source = made.get()] {
        const auto link = weak.lock();
        return link && link->transport.get() == source ? link : nullptr;
    };
    made->OnError = [owner] {
        if (const auto link = owner(); link && link->state_ == kConnected)
            link->Lose(KwelSocketDisconnectReason::ErrorClose);
    };
    made->OnHeartBeat = [owner](std::optional<std::int64_t> time) {
        if (const auto link = owner())
            link->OnHeartBeat(time);
    };
    made->DealMessageFunc = callbacks_.onMessage;
    made->RltHeartBeatProtoID = options_.rHeartBeatProtoID;
    made->NeedLuaHearbeatCallback = options_.needLuaHBCallback;
    made->ThreadSleepTime = options_.tSleep;
    return made;
}

void KwelTcpClient::FinishConnect()
{
    connecting_.reset();
    state_ = CheckConnect() ? kConnected : kConnectFailed;
    lastReceiveGameTime_ = Global<Clock>().time();
    QueueScriptCall(callbacks_.onConnect, state_ == kConnected);
}

void KwelTcpClient::SendMessage(const ReqLuaMessage& reqProto)
{
    if (transport)
        transport->SendMessage(reqProto);
}

void KwelTcpClient::OnUpdate()
{
    if (!options_.needHeartBeat || state_ != kConnected)
        return;
    const double now = Global<Clock>().time();
    if (now - lastSendGameTime_ > options_.interval)
        SendHeartBeat();
    if (state_ == kConnected && now - lastReceiveGameTime_ > options_.timeout)
        Lose(KwelSocketDisconnectReason::HeartBeatTimeOut);
}

void KwelTcpClient::SendHeartBeat()
{
    if (!CheckConnect())
        return OnClose();
    SendMessage(HeartBeatRequest(options_.heartBeatProtoID));
    lastSendGameTime_ = Global<Clock>().time();
}

void KwelTcpClient::OnHeartBeat(std::optional<std::int64_t> time)
{
    lastReceiveGameTime_ = Global<Clock>().time();
    if (time)
        QueueScriptCall(callbacks_.setServerTime, *time / 1000);
}

void KwelTcpClient::Lose(KwelSocketDisconnectReason reason)
{
    QueueScriptCall(callbacks_.onDisconnect, reason);
    OnClose();
}

void KwelTcpClient::OnClose()
{
    if (state_ == kConnecting)
        return;
    state_ = kNotConnected;
    GameManager& mainLoop = GameManager::Instance();
    mainLoop.AddActionDoInMainThread(onClose);
    // By then the scripts may have connected anew, and that transport is not the one to close.
    if (transport)
        mainLoop.AddActionDoInMainThread([lost = transport] { lost->CloseSocket(); });
}

void KwelTcpClient::Disconnect()
{
    if (transport)
        transport->CloseSocket();
}

} // namespace dischost
