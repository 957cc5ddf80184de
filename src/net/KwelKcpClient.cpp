/*
 * Joins a KcpClient transport to the script callbacks. Hooks on the network thread cut the
 * received bytes into messages and hand them to the main thread, where Dispatch queues the script
 * calls. The generation number ties those actions to the connection they came from, so whatever an
 * earlier one left behind is ignored. OnUpdate sends heartbeats and reports a silent server.
 */
#include "net/KwelKcpClient.h"

#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "net/QueueScriptCall.h"
#include "net/wire/ByteBuffer.h"

namespace dischost {

KwelKcpClient::KwelKcpClient(std::string ip, int port, int conv, LinkCallbacks callbacks,
                             std::shared_ptr<KwelKcpParams> p)
    : ip_(std::move(ip)), port_(port), conv_(conv), callbacks_(std::move(callbacks)), kcpParams_(std::move(p))
{
    if (!kcpParams_)
        Fail("a KCP link needs its KwelKcpParams");
    // A snapshot: heartbeats, the sleep time and UdpOpenWhile follow it, while Connect reads the
    // other settings afresh from the shared object.
    initialParams_ = *kcpParams_;
}

void KwelKcpClient::Connect()
{
    // Must come before MakeHooks, which captures the generation that this raises.
    Destroy();
    KwelKcpParams params = *kcpParams_;
    params.ThreadSleepTime = initialParams_.ThreadSleepTime;
    params.UdpOpenWhile = initialParams_.UdpOpenWhile;
    client_.emplace(ip_, port_, conv_, params, MakeHooks());
    lastReceiveTime_ = Global<Clock>().realTime();
}

KcpClient::Hooks KwelKcpClient::MakeHooks()
{
    const auto tellLink = [&mainLoop = GameManager::Instance(), weak = weak_from_this(),
                           generation = generation_](std::function<void(KwelKcpClient&)> action) {
        // The link may be gone or reconnected by the time the action runs, so it is held weakly
        // and its generation is compared.
        mainLoop.AddActionDoInMainThread([weak, generation, action = std::move(action)] {
            if (const auto link = weak.lock(); link && link->generation_ == generation)
                action(*link);
        });
    };
    // The buffer lives in the closure from call to call, so one hook set serves one byte stream.
    const auto split = [tellLink, received = ByteBuffer(ProtocolFactory::Instance())](std::string_view bytes) mutable {
        ByteBuffer::Batch batch = received.ReadProtocol(bytes);
        // Messages read before a break in the stream are still delivered; the false result then
        // stops the transport.
        if (!batch.messages.empty())
            tellLink([messages = std::move(batch.messages)](KwelKcpClient& link) { link.Dispatch(messages); });
        return !batch.broken;
    };
    return {.OnMessage = split,
            .OnTimeout = [tellLink] { tellLink(&KwelKcpClient::OnTimeOut); },
            .OnError = [tellLink] { tellLink(&KwelKcpClient::OnError); }};
}

void KwelKcpClient::Destroy()
{
    if (!client_)
        return;
    client_.reset();
    // Disowns actions that are already queued for the main thread.
    ++generation_;
    isWaitingClose_ = true;
}

void KwelKcpClient::SendLuaProto(std::uint16_t protoID, std::string strData)
{
    Send(ProtocolFactory::Instance().GetBytes({protoID, std::move(strData)}));
}

void KwelKcpClient::Send(std::string sb)
{
    // A link without a transport connects on its first send.
    if (!client_)
        Connect();
    client_->Send(std::move(sb));
}

void KwelKcpClient::OnUpdate()
{
    if (!initialParams_.NeedCSHeartBeat || !client_ || isWaitingClose_)
        return;
    const double now = Global<Clock>().realTime();
    if (now - lastSendTime_ > initialParams_.HeartBeatInterval) {
        Send(ProtocolFactory::Instance().GetBytes(HeartBeatRequest(initialParams_.ReqHeartBeatID)));
        lastSendTime_ = now;
    }
    if (now - lastReceiveTime_ > initialParams_.HeartBeatTimeout) {
        // Moving the time on by one second spaces the reports. With a timeout of 10 and a last
        // receipt at 100, they come just after 110, then just after 111.
        lastReceiveTime_ += 1;
        Report(KwelSocketDisconnectReason::KcpHeartBeatTimeOut);
    }
}

void KwelKcpClient::OnHeartBeat(std::optional<std::int64_t> time)
{
    if (isWaitingClose_)
        return;
    lastReceiveTime_ = Global<Clock>().realTime();
    // Integer division: 1999 becomes 1.
    if (time)
        QueueScriptCall(callbacks_.setServerTime, *time / 1000);
}

void KwelKcpClient::OnMessage(std::string rb)
{
    if (client_)
        client_->HandleReceive(std::move(rb));
}

void KwelKcpClient::Dispatch(const std::vector<RltLuaMessage>& messages)
{
    if (isWaitingClose_)
        return;
    for (const RltLuaMessage& message : messages) {
        // Other messages do not renew lastReceiveTime_ here; a heartbeat answer does. Scripts see
        // the heartbeat itself only with NeedLuaHeartbeatFunc, queued ahead of its server time.
        const bool isHeartBeat = message.ID == initialParams_.RltHeartBeatID;
        if (!isHeartBeat || initialParams_.NeedLuaHeartbeatFunc)
            QueueScriptCall(callbacks_.onMessage, message.ID, message.text);
        if (isHeartBeat)
            OnHeartBeat(message.serverTime);
    }
}

// Silent once the link is closing, so a deliberate close is not reported as a disconnect.
void KwelKcpClient::Report(KwelSocketDisconnectReason reason)
{
    if (!isWaitingClose_)
        QueueScriptCall(callbacks_.onDisconnect, reason);
}

} // namespace dischost
