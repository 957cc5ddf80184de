/*
 * Connects TCP and KCP links, made from Lua, to peers inside the test and checks what is sent,
 * what is reported and in which order. The callbacks record each call, and Events returns them as
 * a text such as "connect(true)". The peers advance through `poll`, and Pass lets time go by for
 * heartbeats and time-outs. Messages are framed by the ProtocolFactory that the links use as well,
 * so the schemas must be registered before any frame is built.
 */
#include "app/net/NetTest.h"
#include "net/KCPManager.h"
#include "net/TcpClientHelper.h"
#include "net/wire/ProtocolFactory.h"
#include "support/peers/Peers.h"

namespace dischost {
namespace {

/// Messages 1 and 12000 are a text; 5 and 10009 are heartbeats, and 6 and 10010 their answers.
class Link : public NetTest {
protected:
    Link()
    {
        // Message 7 is a heartbeat answer whose Time is a text, for the case of an unusable time.
        // onMessage removes white space so that the layout of the JSON does not matter. Tcp and
        // Kcp read the callbacks, `host` and `p` when they are called, so a test has to change
        // these before it connects.
        Lua(R"(
            local function Schema(id, field)
              Qorin.Networking.ProtocolFactory.Instance:AddLuaProto(id, '{"Table":[{}' .. field .. ']}')
            end
            for _, id in ipairs {1, 12000} do Schema(id, ',{"Name":"s","Type":18}') end
            for _, id in ipairs {5, 10009} do Schema(id, '') end
            for _, id in ipairs {6, 10010} do Schema(id, ',{"Name":"Time","Type":11}') end
            Schema(7, ',{"Name":"Time","Type":18}')

            onConnect, onDisconnect, onTime = Recorder "connect", Recorder "lost", Recorder "time"
            function onMessage(id, text) Recorder(id)((text:gsub("%s", ""))) end
            function Tcp(port, ...)
              return TcpClientHelper.CreateConnection(host or "localhost", port, onConnect, onMessage, onDisconnect,
                                                      onTime, ...)
            end
            p = KwelKcpParams.New()
            p.ThreadSleepTime, p.TimeOut = 1, 0
            function Kcp(port)
              return KCPManager.CreateConnection(host or "localhost", port, 7, onConnect, onMessage, onDisconnect,
                                                 onTime, p)
            end)");
        Run("tcpPort, kcpPort = {}, {}", tcp.port, kcp.port);
        poll = [this] {
            tcp.Poll();
            kcp.Poll();
        };
    }

    // Works only while the schemas are registered; a restart forgets them.
    static std::string Frame(std::uint16_t id, std::string json = "{}")
    {
        return ProtocolFactory::Instance().GetBytes({id, std::move(json)});
    }

    // The options are Lua source, pasted in as the arguments after the port.
    void ConnectTcp(const std::string& options = "false")
    {
        const int before = tcp.accepted;
        Run("link = Tcp(tcpPort, {})", options);
        EXPECT_EQ(Events(1), "connect(true)");
        // A client can be connected before the server has accepted it. Without this wait a test
        // could send while the peer has no client yet.
        Until([&] { return tcp.accepted > before; });
    }

    /// The server learns of the client from its first message.
    void GreetOverKcp()
    {
        // Emptied so that an earlier heartbeat or greeting cannot end the wait or spoil the
        // comparison.
        kcp.received.clear();
        Lua(R"(link:SendLuaProto(12000, '{"s":"hi"}'))");
        Until([&] { return !kcp.received.empty(); });
        EXPECT_THAT(kcp.received, ElementsAre(Frame(12000, R"({"s":"hi"})")));
    }

    TcpPeer tcp;
    KcpPeer kcp;
};

TEST_F(Link, TcpCarriesMessagesAndHeartbeatsUntilTheServerFallsSilent)
{
    Pass(6);
    ConnectTcp("nil");
    Lua(R"(assert(link:GetClientState() == 3 and TcpClientHelper.ClientArray[1] == link)
           link:SendLuaProto(1, '{"s":"hi"}'))");
    // The first heartbeat goes out on connecting, ahead of the script's message.
    Until([&] { return tcp.received == Frame(5) + Frame(1, R"({"s":"hi"})"); });

    Pass(10);
    const std::string answers =
        Frame(6, R"({"Time":1234567})") + Frame(1, R"({"s":"a"})") + Frame(12000, R"({"s":"b"})");
    // The last frame arrives without its final two bytes: the two before it are delivered, and the
    // third waits for the rest. Time is in milliseconds and reported in whole seconds, 1234567 as
    // 1234. Message 12000 comes wrapped with its ID, message 1 bare.
    tcp.Send(answers.substr(0, answers.size() - 2));
    EXPECT_EQ(Events(2), R"(time(1234) 1({"s":"a"}))");
    tcp.Send(answers.substr(answers.size() - 2));
    EXPECT_EQ(Events(1), R"(12000({"ID":12000,"Data":{"s":"b"}}))");

    // Neither paused time nor other traffic counts.
    Global<Clock>().SetTimeScale(0);
    // Measured from the heartbeat answer: the 20 paused seconds are ignored and 14 are endured,
    // but at 19 the link is lost, although message "c" came only 5 seconds before. The 10 seconds
    // before the answer no longer count.
    Pass(20);
    Global<Clock>().SetTimeScale(1);
    Pass(14);
    tcp.Send(Frame(1, R"({"s":"c"})"));
    EXPECT_EQ(Events(1), R"(1({"s":"c"}))");
    Pass(5);
    EXPECT_EQ(Events(1), "lost(1)");
    Until([&] { return tcp.clientClosed; });
    Lua("assert(link:GetClientState() == 0 and not link:CheckConnect())");
}

TEST_F(Link, TcpPassesHeartbeatAnswersOnWhenAskedEvenWithoutATime)
{
    // The true in the options hands the answer to onMessage as well as to onTime. -1500 becomes
    // -1, since the seconds are cut towards zero.
    ConnectTcp("false, 5, 6, 5, 15, true, 0");
    tcp.Send(Frame(6, R"({"Time":-1500})"));
    EXPECT_EQ(Events(2), R"(time(-1) 6({"Time":-1500}))");
    ConnectTcp("false, 5, 7, 5, 15, false, 0, 'tag'");
    // A Time that is no number gives no time event, and with false in the options the answer is
    // not passed on either; the link still delivers what follows.
    tcp.Send(Frame(7, R"({"Time":"soon"})") + Frame(1, R"({"s":"a"})"));
    EXPECT_EQ(Events(1), R"(1({"s":"a"}))");
}

TEST_F(Link, TcpConnectsOverIpv6)
{
    TcpPeer server(AF_INET6);
    if (server.port == 0)
        GTEST_SKIP() << "this machine has no IPv6 loopback";
    // `poll` serves only the fixture's peers, so nobody accepts this client; a listening socket is
    // enough for its connect to succeed.
    Run("host = '::1' link = Tcp({}, false)", server.port);
    EXPECT_EQ(Events(1), "connect(true)");
}

TEST_F(Link, TcpReportsEachFailedConnectOnce)
{
    // A port that refuses, called twice, a port out of range, a disconnect before the result and
    // an unknown host must each give one report. The last script leaves `host` set, so it has to
    // stay last.
    for (const char* script : {"link = Tcp(1) link:Connect()", "link = Tcp(70000)",
                               "link = Tcp(tcpPort) link:Disconnect()", "host = 'no such host' link = Tcp(tcpPort)"}) {
        Lua(script);
        EXPECT_EQ(Events(1), "connect(false)") << script;
        // On a link that is not connected the message is dropped before its text is looked at:
        // 'dropped' is no JSON, yet nothing is raised.
        Lua("link:SendLuaProto(1, 'dropped') assert(link:GetClientState() == 2)");
    }
    EXPECT_THAT(LuaError("TcpClientHelper.CreateConnection('localhost', 1, nil, nil, nil)"), HasSubstr("argument 6"));
}

TEST_F(Link, TcpErrorsComeOnceAndAfterTheMessagesBeforeThem)
{
    ConnectTcp();
    // Six zero bytes form a header with length 0, below the least of 2 that the logged error
    // names. The whole message before it must still be delivered.
    tcp.Send(Frame(1, R"({"s":"a"})") + std::string(6, '\0'));
    EXPECT_EQ(Events(2), R"(1({"s":"a"}) lost(2))");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("协议长度小于2"));

    ConnectTcp();
    tcp.HangUp(true);
    EXPECT_EQ(Events(1), "lost(2)");

    ConnectTcp("false, 5, 6, 5, 15, false, 100000");
    tcp.Send(Frame(1, R"({"s":"bye"})"));
    tcp.HangUp(false);
    // Sending goes on until the link itself notices that the server is gone. Events are read only
    // then, and "bye" must still come before the loss.
    Until([&] {
        Lua(R"(link:SendLuaProto(1, '{"s":""}'))");
        return !Eval<bool>("link:CheckConnect()");
    });
    EXPECT_EQ(Events(2), R"(1({"s":"bye"}) lost(2))");
}

TEST_F(Link, TcpReconnectsFromItsDisconnectFunctionUnharmedByTheOldClose)
{
    // Replaced before ConnectTcp, because the link is given the function that the global holds at
    // that moment.
    Lua("local record = onDisconnect function onDisconnect(reason) record(reason) link:Connect() end");
    ConnectTcp();
    // Two sends in a row fail, the first without its field "s" and the second without a schema,
    // but only one loss may be reported. The old connection's close must then leave the new one
    // alone.
    Lua("link:SendLuaProto(1, '{}') link:SendLuaProto(2, '{}')");
    EXPECT_EQ(Events(2), "lost(2) connect(true)");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("message 1"));
    Lua(R"(link:SendLuaProto(1, '{"s":"again"}'))");
    Until([&] { return tcp.accepted == 2 && tcp.received == Frame(1, R"({"s":"again"})"); });
}

TEST_F(Link, TcpNeverWaitsForASlowServerAndFinishesItsSendsAfterAClose)
{
    ConnectTcp("true");
    // The peer is not polled while this runs, and 200 messages of 60,008 bytes, about 12 MB, are
    // more than it takes in by itself, so a send that waited would hang the test. The link leaves
    // ClientArray at once but stays in state 3 while its data goes out.
    Lua(R"(local body = '{"s":"' .. ("x"):rep(60000) .. '"}'
           for i = 1, 200 do link:SendLuaProto(1, body) end
           TcpClientHelper.CloseConnection(link)
           assert(#TcpClientHelper.ClientArray == 0 and link:GetClientState() == 3))");
    Until([&] { return tcp.clientClosed; });
    EXPECT_EQ(tcp.received.size(), 200u * 60'008);
    // A close that the script asked for is not reported as a loss.
    EXPECT_EQ(Events(0), "");
}

TEST_F(Link, TheBattleLinkReportsToFixedFunctions)
{
    Lua(R"(KcpServerUtils = {OnConnected = Recorder "connected", OnClose = Recorder "close"}
           TcpBattleClientHelper.Connect("127.0.0.1", tcpPort))");
    EXPECT_EQ(Events(1), "connected(true)");
    Lua(R"(TcpBattleClientHelper.SendLuaProto(1, '{"s":"hi"}'))");
    Until([&] { return tcp.received == Frame(1, R"({"s":"hi"})"); });
    tcp.HangUp(true);
    // One hang-up calls OnClose twice, first without an argument and then with 0. The client
    // object stays in place afterwards.
    EXPECT_EQ(Events(2), "close() close(0)");
    Lua("assert(TcpBattleClientHelper.GetTcpClientState() == 0 and TcpBattleClientHelper.tcpClient)");
}

TEST_F(Link, KcpCarriesMessagesAndHeartbeatsAndKeepsReportingSilence)
{
    Pass(6);
    // With this flag the heartbeat answer reaches onMessage too, ahead of its time event.
    Lua("p.NeedLuaHeartbeatFunc = true link = Kcp(kcpPort)");
    Until([&] { return !kcp.received.empty(); });
    EXPECT_THAT(kcp.received, ElementsAre(Frame(10009)));
    GreetOverKcp();

    Pass(8);
    const std::string answers = Frame(10010, R"({"Time":5000})") + Frame(1, R"({"s":"a"})");
    // The frames are cut after 9 bytes and sent in two parts, so the link has to join what it
    // receives before it looks for messages.
    kcp.Send(answers.substr(0, 9));
    kcp.Send(answers.substr(9));
    EXPECT_EQ(Events(3), R"(10010({"ID":10010,"Data":{"Time":5000}}) time(5) 1({"s":"a"}))");

    // Unlike the TCP link, this one also counts paused time: nothing is reported 9.5 seconds after
    // the last answer, but by 12.5 seconds the silence has been reported three times.
    Global<Clock>().SetTimeScale(0);
    Pass(9.5);
    EXPECT_EQ(Events(0), "");
    Pass(3);
    EXPECT_EQ(Events(3), "lost(5) lost(5) lost(5)");

    EXPECT_THAT(LuaError("link:SendLuaProto(1, '{}')"), HasSubstr("\"s\" is missing"));
    log.TakeErrors();
}

TEST_F(Link, KcpReportsADeadServerAndErrors)
{
    // With heartbeats off the silence cannot show as lost(5); with TimeOut raised from the
    // fixture's 0 the dead server is reported as 3.
    Lua("p.NeedCSHeartBeat, p.TimeOut = false, 1 link = Kcp(kcpPort)");
    GreetOverKcp();
    EXPECT_EQ(Events(1), "lost(3)");

    for (const char* script : {"link = Kcp(1)", "host = 'no such host' link = Kcp(kcpPort)"}) {
        // UDP has no handshake, so a closed port shows only after something has been sent to it.
        Lua(script + std::string(" link:Send('x')"));
        EXPECT_EQ(Events(1), "lost(4)") << script;
    }
    // The waiting close keeps the unsent message for a while and then gives up: it is still there
    // after 1.5 seconds and gone after 2.5.
    Lua("assert(not link:IsSendListEmpty()) KCPManager.CloseConnection(link, true)");
    Pass(1.5);
    Lua("assert(not link:IsSendListEmpty())");
    Pass(1);
    Lua("assert(link:IsSendListEmpty())");
    EXPECT_THAT(LuaError("p = nil Kcp(kcpPort)"), HasSubstr("KwelKcpParams"));
}

TEST_F(Link, KcpStartsAfreshAndSilentOverANewTransport)
{
    Lua("p.NeedCSHeartBeat = false link = Kcp(kcpPort)");
    GreetOverKcp();
    // Leaves 9 bytes of an unfinished frame in the link. Connect has to discard them, or they
    // would be joined to the first message of the new transport.
    kcp.Send(Frame(1, R"({"s":"a"})") + Frame(1, R"({"s":"cut off"})").substr(0, 9));
    EXPECT_EQ(Events(1), R"(1({"s":"a"}))");

    Lua("link:Connect()");
    GreetOverKcp();
    kcp.Send(Frame(1, R"({"s":"unheard"})"));
    // The acknowledgement proves that the message arrived, so the empty event list means silence
    // and not merely an early look.
    Until([&] { return kcp.AllAcknowledged(); });
    EXPECT_EQ(Events(0), "");

    // Lets the link report again. "unheard" does not turn up afterwards: it was dropped, not held
    // back.
    Lua("link:SetWaitingClose(false)");
    kcp.Send(Frame(1, R"({"s":"b"})") + std::string(6, '\0'));
    EXPECT_EQ(Events(2), R"(1({"s":"b"}) lost(4))");
    log.TakeErrors();
}

TEST_F(Link, KcpGetsTheLastMessageOutWhenItsCloseWaits)
{
    // The long sleep makes it likely that the message is still unsent when both closes come. The
    // second, which covers all links, must not cut short the wait of the first.
    Lua(R"(p.ThreadSleepTime = 50 link = Kcp(kcpPort)
           link:Send("last") KCPManager.CloseConnection(link, true) KCPManager.CloseAllConnection())");
    Until([&] { return !kcp.received.empty(); });
    EXPECT_THAT(kcp.received, ElementsAre("last"));
}

TEST_F(Link, KcpParamsChooseTheProtocolSettings)
{
    // Values that cannot be used leave a default instead of failing: a send window of 0 gives 32,
    // and an mtu of 49 gives 1400, while 50 is accepted. An interval of 8000 is cut to 5000, and
    // -1 leaves it at 100.
    const struct {
        const char* arguments;
        int noDelay, minRto, interval, sendWindow, mtu;
    } cases[] = {
        {"", 1, 30, 10, 64, 1400},
        {"0, 8000, 2, 1, 0, 64, 10, 49", 0, 100, 5000, 32, 1400},
        {"-1, -1, 2, 1, 5, 64, 10, 50", 0, 40, 100, 5, 50},
    };
    for (const auto& c : cases) {
        const auto params = Eval<KwelKcpParams>(fmt::format("KwelKcpParams.New({})", c.arguments));
        const KcpSettings s = Kcp(params.ProtocolSettings(7), {}).settings();
        EXPECT_EQ(std::tie(s.noDelay, s.minRto, s.interval, s.sendWindow, s.mtu),
                  std::tie(c.noDelay, c.minRto, c.interval, c.sendWindow, c.mtu));
    }
}

TEST_F(Link, ARestartClosesTheLinksAndForgetsTheSchemasInTheMidstOfTraffic)
{
    ConnectTcp("false, 5, 6, 5, 15, false, 0");
    Lua("p.NeedCSHeartBeat = false link = Kcp(kcpPort) Utils.ForceHotUpdate()");
    // Built before the restart takes place, since the schema of message 1 is gone after it. The
    // hundred copies make sure that data is still arriving while the link is closed.
    const std::string frame = Frame(1, R"({"s":"a"})");
    for (int i = 0; i < 100; ++i)
        tcp.Send(frame);
    Frames(1);
    EXPECT_TRUE(TcpClientHelper::Instance().ClientArray->empty() && KCPManager::Instance().ClientArray->empty());
    EXPECT_FALSE(ProtocolFactory::Instance().CreateProto(1, ""));
    Until([&] { return tcp.clientClosed; });
}

} // namespace
} // namespace dischost
