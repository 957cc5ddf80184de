/*
 * Binds the TCP and KCP network links, the message registry and the battle link for scripts. A
 * script either makes a link with New and runs it itself, or asks a manager's CreateConnection,
 * which builds the same link and then hands it over to TcpClientHelper or KCPManager. Both routes
 * share one factory template per protocol, so their parameters and defaults match. Outgoing
 * messages are given as an id and data or as a ReqLuaMessage, and the registry turns the body of
 * an incoming frame into an RltLuaMessage. BindLinks registers all of it, the registry under
 * Qorin.Networking and the link classes mostly at the top level.
 */
#include "app/bindings/Areas.h"
#include "net/KCPManager.h"
#include "net/TcpBattleClientHelper.h"
#include "net/TcpClientHelper.h"

namespace dischost {
namespace {

using std::optional;
using MessageId = std::uint16_t;
using OnConnect = LinkCallbacks::Connect;
using OnMessage = LinkCallbacks::Message;
using OnDisconnect = LinkCallbacks::Disconnect;
using OnServerTime = LinkCallbacks::ServerTime;
/// It would only label lines of the silent debug log.
using Tag = optional<std::string>;

// Tells the factories below what to do with a link once it is built: return it as it is, or pass
// it through the manager's CreateConnection. As a template argument it is fixed when the function
// is bound, so scripts have no such parameter.
enum class Then { Nothing, ConnectAndList };

// Its parameters are matched by position with the signature strings in BindTcp. A new setting has
// to be added here, in both of those strings and, if scripts may leave it out, in TcpLinkDefaults.
// The final Tag has no name because nothing uses it; it stays so that calls which pass one still
// fit.
template <Then then>
std::shared_ptr<KwelTcpClient> MakeTcpLink(std::string ip, int port, OnConnect onConnect, OnMessage onMessage,
                                           OnDisconnect onDisconnect, OnServerTime setServerTime, bool needHeartBeat,
                                           MessageId heartBeatProtoID, MessageId rHeartBeatProtoID, float interval,
                                           float timeout, bool needLuaHBCallback, int tSleep, Tag)
{
    // The callbacks are brace-initialised in the order connect, message, disconnect, server time,
    // so that order must follow the members of LinkCallbacks. The options are set by name, which
    // keeps the two message ids and the two floats from being swapped unnoticed.
    const auto link =
        std::make_shared<KwelTcpClient>(ip, port, LinkCallbacks{onConnect, onMessage, onDisconnect, setServerTime},
                                        KwelTcpClient::Options{
                                            .needHeartBeat = needHeartBeat,
                                            .heartBeatProtoID = heartBeatProtoID,
                                            .rHeartBeatProtoID = rHeartBeatProtoID,
                                            .interval = interval,
                                            .timeout = timeout,
                                            .needLuaHBCallback = needLuaHBCallback,
                                            .tSleep = tSleep,
                                        });
    // In the first case the script gets what CreateConnection returns; in the second, a link on
    // which it still has to call Connect.
    return then == Then::ConnectAndList ? TcpClientHelper::CreateConnection(link) : link;
}

/// What a TCP link takes when the scripts leave out its settings.
Defaults<bool, MessageId, MessageId, float, float, bool, int, std::nullptr_t> TcpLinkDefaults()
{
    // Reads the defaults from a freshly made Options, so a change to the C++ defaults reaches the
    // scripts without an edit here.
    const KwelTcpClient::Options usual;
    // These eight values belong to the last eight of fourteen parameters, needHeartBeat to tag, so
    // the address, the port and the four callbacks have no default. Keep the order: the two ids
    // share a type, as do interval and timeout, and the compiler would accept either pair
    // reversed. The closing nullptr leaves the tag empty.
    return Defaults(usual.needHeartBeat, usual.heartBeatProtoID, usual.rHeartBeatProtoID, usual.interval, usual.timeout,
                    usual.needLuaHBCallback, usual.tSleep, nullptr);
}

// The KCP counterpart of MakeTcpLink. It takes a conversation number, conv, after the port, and a
// KwelKcpParams object in place of separate heartbeat settings.
template <Then then>
std::shared_ptr<KwelKcpClient> MakeKcpLink(std::string ip, int port, int conv, OnConnect onConnect, OnMessage onMessage,
                                           OnDisconnect onDisconnect, OnServerTime setServerTime,
                                           std::shared_ptr<KwelKcpParams> p, Tag)
{
    // The shared pointer p is handed on as it came, so the link receives the script's own
    // parameter object and not a copy made here.
    const auto link = std::make_shared<KwelKcpClient>(
        ip, port, conv, LinkCallbacks{onConnect, onMessage, onDisconnect, setServerTime}, p);
    return then == Then::ConnectAndList ? KCPManager::CreateConnection(link) : link;
}

/// The message that a frame's body decodes to, if its id is of one of these kinds and has a schema.
template <ProtoType... kinds>
std::optional<RltLuaMessage> CreateProto(const ProtocolFactory& factory, std::uint16_t id, const ByteArray& buffer)
{
    // Looks up the kind before decoding. The fold is true only if the kind differs from every
    // listed one: for TcpLuaProto against TcpLuaProto and KcpLuaProto, the first comparison is
    // false, so the whole is false and decoding goes ahead. Any other kind yields nullopt without
    // touching the buffer. With no kinds listed the fold would be true, and nothing would ever
    // decode.
    const ProtoType kind = factory.CheckIsLuaProto(id);
    if (((kind != kinds) && ...))
        return std::nullopt;
    return factory.CreateProto(id, buffer.bytes);
}

void BindRegistry(const Module& networking)
{
    networking.Enum<ProtoType>("ProtoType");
    // A request's Data is the member of that name, but a result's Data is bound to the member
    // called text, so the two script names match while the C++ ones do not.
    networking.Class<ReqLuaMessage>("ReqLuaMessage")
        .ReadOnly("ID", &ReqLuaMessage::ID)
        .ReadOnly("Data", &ReqLuaMessage::Data);
    networking.Class<RltLuaMessage>("RltLuaMessage")
        .ReadOnly("ID", &RltLuaMessage::ID)
        .ReadOnly("Data", &RltLuaMessage::text);
    // The last four take a message or a frame's body, which the links make and the scripts have no way to.
    networking.Class<ProtocolFactory>("ProtocolFactory")
        .Instance()
        .Method("AddLuaProto(id, typeJson)", &ProtocolFactory::AddLuaProto)
        .Method("ClearLoadedProtocol()", &ProtocolFactory::ClearLoadedProtocol)
        .Method("CheckIsLuaProto(ID)", &ProtocolFactory::CheckIsLuaProto)
        .Method("GetBytes(protocol)",
                [](const ProtocolFactory& factory, const ReqLuaMessage& protocol) {
                    // The raw bytes are wrapped in ByteArray, the same type that the Create
                    // methods take as their buffer.
                    return ByteArray{factory.GetBytes(protocol)};
                })
        .Method("CreateProto(id, buffer)", &CreateProto<ProtoType::TcpLuaProto, ProtoType::KcpLuaProto>)
        .Method("CreateLuaProto(id, buffer)", &CreateProto<ProtoType::TcpLuaProto, ProtoType::KcpLuaProto>)
        // No message class of the host's own is registered, so no frame decodes to one.
        .Method("CreateCSProto(id, buffer)",
                [](const ProtocolFactory&, std::uint16_t, const ByteArray&) { return std::optional<RltLuaMessage>(); });
}

void BindTcp(const Module& globals)
{
    // Bound with no members, so a script can hold a transport and pass it on, for instance from a
    // KwelTcpClient to the battle link, but can call nothing on it.
    globals.Path("Qorin.Networking.Tcp").Class<TcpClient>("TcpClient");

    // New has the same signature and defaults as TcpClientHelper.CreateConnection but stops after
    // building the link. Destroy and Disconnect are two names for one C++ method, so a change to
    // Disconnect affects both.
    globals.Class<KwelTcpClient>("KwelTcpClient")
        .Function("New(ip, port, onConnectFuncName, onMessageFuncName, onDisconnectFuncName, setServerTimeFuncName, "
                  "needHeartBeat, heartBeatProtoID, "
                  "rHeartBeatProtoID, interval, timeout, needLuaHBCallback, tSleep, tag)",
                  &MakeTcpLink<Then::Nothing>, TcpLinkDefaults())
        .Field("TcpClient", &KwelTcpClient::transport)
        .Method("Connect()", &KwelTcpClient::Connect)
        .Method("CheckConnect()", &KwelTcpClient::CheckConnect)
        .Method("GetClientState()", &KwelTcpClient::GetClientState)
        .Method("SendLuaProto(ID, Data)", &KwelTcpClient::SendLuaProto)
        .Method("SendMessage(reqProto)", &KwelTcpClient::SendMessage)
        .Method("SetHeartBeatInterval(interval)", &KwelTcpClient::SetHeartBeatInterval)
        .Method("SetHeartBeatTimeOut(timeout)", &KwelTcpClient::SetHeartBeatTimeOut)
        .Method("SendHeartBeat()", &KwelTcpClient::SendHeartBeat)
        .Method("OnHeartBeat(time)", &KwelTcpClient::OnHeartBeat)
        .Method("OnUpdate()", &KwelTcpClient::OnUpdate)
        .Method("OnClose()", &KwelTcpClient::OnClose)
        .Method("Destroy()", &KwelTcpClient::Disconnect)
        .Method("Disconnect()", &KwelTcpClient::Disconnect);

    // ClientArray, address and port are static fields, so scripts and C++ code read and write the
    // same values. CreateConnection differs from KwelTcpClient.New only in its Then argument.
    globals.Static("TcpClientHelper")
        .StaticField("address", &TcpClientHelper::address)
        .StaticField("port", &TcpClientHelper::port)
        .StaticField("ClientArray", &TcpClientHelper::ClientArray)
        .Function("CreateConnection(ip, port, onConnectFuncName, onMessageFuncName, onDisconnectFuncName, "
                  "setServerTimeFuncName, needHeartBeat, "
                  "heartBeatProtoID, rHeartBeatProtoID, interval, timeout, needLuaHBCallback, tSleep, tag)",
                  &MakeTcpLink<Then::ConnectAndList>, TcpLinkDefaults())
        .Function("CloseConnection(client)", &TcpClientHelper::CloseConnection)
        .Function("CloseAllConnection()", &TcpClientHelper::CloseAllConnection)
        .Function("OnUpdate()", &TcpClientHelper::OnUpdate);
}

void BindBattleLink(const Module& globals)
{
    using Battle = TcpBattleClientHelper;
    // There is no link object for scripts to hold here. Each call fetches Battle::link() afresh
    // and forwards to it, so nothing in this table keeps an earlier link. Assigning tcpClient
    // replaces the transport inside that link and leaves the link itself in place. Destroy and
    // Disconnect again do the same thing.
    globals.Static("TcpBattleClientHelper")
        .StaticProperty(
            "tcpClient", [] { return Battle::link().transport; },
            [](std::shared_ptr<TcpClient> transport) { Battle::link().transport = transport; })
        .Function("Connect(ip, port)", &Battle::Connect)
        .Function("CheckConnect()", [] { return Battle::link().CheckConnect(); })
        .Function("GetTcpClientState()", [] { return Battle::link().GetClientState(); })
        .Function("SendLuaProto(ID, Data)",
                  [](MessageId id, std::string data) { Battle::link().SendLuaProto(id, data); })
        .Function("SendMessage(reqProto)", [](const ReqLuaMessage& message) { Battle::link().SendMessage(message); })
        .Function("OnClose()", [] { Battle::link().OnClose(); })
        .Function("Destroy()", [] { Battle::link().Disconnect(); })
        .Function("Disconnect()", [] { Battle::link().Disconnect(); });
}

void BindKcpParams(const Module& globals)
{
    using P = KwelKcpParams;
    // A default-made set of parameters, used as the source of the defaults below so that both
    // sides agree.
    const P usual;
    // The type list, the names and the defaults are three parallel lists of seventeen, and an
    // entry must sit at the same place in each. Every parameter has a default, so a script may
    // give just the first few: KwelKcpParams(1, 10) sets Nodelay to 1 and Interval to 10 and takes
    // the usual value for the rest. Since the first nine are all int, a swap among them would
    // compile. The fields stay writable, so one setting can also be changed after construction.
    globals.Class<P>("KwelKcpParams")
        .Constructor<int, int, int, int, int, int, int, int, int, MessageId, MessageId, bool, float, float, bool, int,
                     bool>(
            "Nodelay, Interval, Resend, Nc, Sndwnd, Rcvwnd, TimeOut, Mtu, MinRto, ReqHeartBeatID, "
            "RltHeartBeatID, NeedCSHeartBeat, HeartBeatInterval, HeartBeatTimeout, NeedLuaHeartbeatFunc, "
            "ThreadSleepTime, UdpOpenWhile",
            Defaults(usual.Nodelay, usual.Interval, usual.Resend, usual.Nc, usual.Sndwnd, usual.Rcvwnd, usual.TimeOut,
                     usual.Mtu, usual.MinRto, usual.ReqHeartBeatID, usual.RltHeartBeatID, usual.NeedCSHeartBeat,
                     usual.HeartBeatInterval, usual.HeartBeatTimeout, usual.NeedLuaHeartbeatFunc, usual.ThreadSleepTime,
                     usual.UdpOpenWhile))
        .Field("Nodelay", &P::Nodelay)
        .Field("Interval", &P::Interval)
        .Field("Resend", &P::Resend)
        .Field("Nc", &P::Nc)
        .Field("Sndwnd", &P::Sndwnd)
        .Field("Rcvwnd", &P::Rcvwnd)
        .Field("TimeOut", &P::TimeOut)
        .Field("Mtu", &P::Mtu)
        .Field("MinRto", &P::MinRto)
        .Field("ReqHeartBeatID", &P::ReqHeartBeatID)
        .Field("RltHeartBeatID", &P::RltHeartBeatID)
        .Field("NeedCSHeartBeat", &P::NeedCSHeartBeat)
        .Field("HeartBeatInterval", &P::HeartBeatInterval)
        .Field("HeartBeatTimeout", &P::HeartBeatTimeout)
        .Field("NeedLuaHeartbeatFunc", &P::NeedLuaHeartbeatFunc)
        .Field("ThreadSleepTime", &P::ThreadSleepTime)
        .Field("UdpOpenWhile", &P::UdpOpenWhile);
}

void BindKcp(const Module& globals)
{
    // The one default belongs to tag, so p and everything before it need an argument. Send and
    // OnMessage take their ByteArray by value, and the move passes on the bytes of that parameter
    // without a second copy. OnError accepts an exception to suit its callers but drops it, so the
    // link learns that an error happened and not which one.
    globals.Class<KwelKcpClient>("KwelKcpClient")
        .Function("New(ip, port, conv, onConnectFunc, onMessageFunc, onDisconnectFunc, setServerTimeFunc, p, tag)",
                  &MakeKcpLink<Then::Nothing>, Defaults(nullptr))
        .Method("Connect()", &KwelKcpClient::Connect)
        .Method("SendLuaProto(protoID, strData)", &KwelKcpClient::SendLuaProto)
        .Method("Send(sb)", [](KwelKcpClient& link, ByteArray sb) { link.Send(std::move(sb.bytes)); })
        .Method("IsSendListEmpty()", &KwelKcpClient::IsSendListEmpty)
        .Method("SetWaitingClose(waiting)", &KwelKcpClient::SetWaitingClose)
        .Method("Destroy()", &KwelKcpClient::Destroy)
        .Method("OnUpdate()", &KwelKcpClient::OnUpdate)
        .Method("OnHeartBeat(time)", &KwelKcpClient::OnHeartBeat)
        .Method("OnTimeOut()", &KwelKcpClient::OnTimeOut)
        .Method("OnError(ex)", [](KwelKcpClient& link, Slot) { link.OnError(); })
        .Method("OnMessage(rb)", [](KwelKcpClient& link, ByteArray rb) { link.OnMessage(std::move(rb.bytes)); });

    // CloseConnection does not wait unless a script passes true for needWait. CreateConnection
    // takes the same arguments as KwelKcpClient.New, with tag again the only one that may be left
    // out.
    globals.Static("KCPManager")
        .StaticField("ClientArray", &KCPManager::ClientArray)
        .Function("CreateConnection(ip, port, conv, onConnectFunc, onMessageFunc, onDisconnectFunc, setServerTimeFunc, "
                  "p, tag)",
                  &MakeKcpLink<Then::ConnectAndList>, Defaults(nullptr))
        .Function("CloseConnection(client, needWait)", &KCPManager::CloseConnection, Defaults(false))
        .Function("CloseAllConnection()", &KCPManager::CloseAllConnection)
        .Function("OnUpdate()", &KCPManager::OnUpdate);
}

} // namespace

void BindLinks(const Module& globals)
{
    globals.Enum<KwelSocketDisconnectReason>("KwelSocketDisconnectReason");
    BindRegistry(globals.Path("Qorin.Networking"));
    BindTcp(globals);
    BindBattleLink(globals);
    BindKcpParams(globals);
    BindKcp(globals);
}

} // namespace dischost
