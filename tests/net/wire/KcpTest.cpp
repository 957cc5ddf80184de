/*
 * Tests Kcp against a separate peer process and against a second Kcp. Kcp does no input or output
 * itself: it hands datagrams to a callback, takes arriving ones through Input, and acts on the
 * time given to Update, so the tests decide what is lost, delayed or repeated. The peer test
 * follows the real clock, while KcpPair steps a counter by milliseconds, which makes its timings
 * exact. Receiving matters even where the content does not, as unread messages close the window.
 */
#include "net/wire/Kcp.h"

#include "engine/base/ScopeExit.h"
#include "support/Expect.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <random>

namespace dischost {
namespace {

/// One direction of a bad network: a fifth of the datagrams is lost, some come twice, and all are delayed unevenly.
class BadPath {
public:
    // A fixed seed makes the same sequence of calls meet the same losses and delays.
    explicit BadPath(unsigned seed) : random_(seed) {}

    void Put(std::string_view datagram, std::int64_t now)
    {
        // 0 and 1 lose the datagram, 2 to 8 send it once and 9 sends it twice. Each copy draws its
        // own delay of 0 to 14 ms, so later datagrams can overtake earlier ones.
        const auto fate = random_() % 10;
        for (int copies = fate < 2 ? 0 : fate < 9 ? 1 : 2; copies > 0; --copies)
            travelling_.emplace(now + static_cast<int>(random_() % 15), datagram);
    }

    template <class Arrive>
    void Deliver(std::int64_t now, Arrive arrive)
    {
        // The map is sorted by time of arrival. The entry is taken out before arrive runs, so
        // arrive may put new datagrams on the same path.
        while (!travelling_.empty() && travelling_.begin()->first <= now)
            arrive(travelling_.extract(travelling_.begin()).mapped());
    }

private:
    std::mt19937 random_;
    std::multimap<std::int64_t, std::string> travelling_;
};

std::vector<std::string> RandomMessages(std::initializer_list<std::size_t> sizes)
{
    std::mt19937 random(1);
    std::vector<std::string> messages;
    for (const std::size_t size : sizes)
        std::generate_n(std::back_inserter(messages.emplace_back()), size, [&] { return static_cast<char>(random()); });
    return messages;
}

void ReceiveAll(Kcp& kcp, std::vector<std::string>& messages)
{
    while (auto message = kcp.Receive())
        messages.push_back(*message);
}

// Sends the messages to the peer, which returns each one reversed, until all answers are here and
// nothing is left unacknowledged.
void ExchangeWithTheGoPeer(KcpSettings settings, const std::vector<std::string>& messages)
{
    int sockets[2];
    // SEQPACKET keeps the bounds of each datagram. CLOEXEC keeps both descriptors out of the peer,
    // which gets just the copy on its standard input. Otherwise it would hold our end open and
    // never notice the close.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets), 0);
    // The last word is inverted: "1" tells the peer to turn congestion control off.
    std::string words[] = {KCP_PEER, std::to_string(settings.noDelay), std::to_string(settings.fastResend),
                           settings.congestionControl ? "0" : "1"};
    char* arguments[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    pid_t peer;
    ASSERT_EQ(posix_spawn(&peer, KCP_PEER, &actions, nullptr, arguments, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(sockets[1]);
    // Closing has to come before waiting, since the close is what tells the peer to end. As a
    // scope guard it also runs when an ASSERT leaves early.
    const ScopeExit endPeer([&] {
        close(sockets[0]);
        waitpid(peer, nullptr, 0);
    });

    BadPath out(2), in(3);
    std::int64_t now = 0;
    // Four different bytes, so a wrong byte order would show.
    settings.conversation = 0x11223344;
    Kcp kcp(settings, [&](std::string_view datagram) { out.Put(datagram, now); });
    for (const std::string& message : messages)
        ASSERT_TRUE(kcp.Send(message));

    std::vector<std::string> answers;
    ASSERT_TRUE(WaitUntil([&] {
        // Kcp's output callback reads now by reference, so it has to be set before anything is
        // sent in this round.
        now = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
        char buffer[2048];
        // With MSG_DONTWAIT recv returns -1 when nothing is waiting, which ends the loop, as does
        // the 0 of a closed socket.
        for (ssize_t size; (size = recv(sockets[0], buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
            in.Put({buffer, static_cast<std::size_t>(size)}, now);
        in.Deliver(now, [&](auto datagram) { EXPECT_TRUE(kcp.Input(datagram, static_cast<Kcp::Time>(now))); });
        ReceiveAll(kcp, answers);
        kcp.Update(static_cast<Kcp::Time>(now));
        // MSG_NOSIGNAL turns a write to a dead peer into an error instead of a signal that would
        // kill the test.
        out.Deliver(now, [&](auto datagram) { send(sockets[0], datagram.data(), datagram.size(), MSG_NOSIGNAL); });
        return answers.size() >= messages.size() && kcp.unacknowledged() == 0;
    }));
    for (std::string& answer : answers)
        std::reverse(answer.begin(), answer.end());
    EXPECT_TRUE(answers == messages);
}

TEST(Kcp, TalksToAnIndependentPeerOverABadNetwork)
{
    // A datagram of 1400 bytes carries 1376 after its header of 24, so the sizes lie around one
    // and two full segments. 102,400 bytes take 75 segments, more than the window of 64 can have
    // under way at once. With an mtu of 600 the limit is 576.
    ExchangeWithTheGoPeer({.noDelay = 1,
                           .interval = 10,
                           .fastResend = 2,
                           .congestionControl = false,
                           .sendWindow = 64,
                           .receiveWindow = 64,
                           .minRto = 30},
                          RandomMessages({1, 2, 1375, 1376, 1377, 102'400, 7, 2752, 30'000, 1, 102'400, 500}));
    ExchangeWithTheGoPeer({.interval = 10, .mtu = 600}, RandomMessages({1, 576, 577, 4000, 3}));
}

/// Two ends on a clock that the test moves.
class KcpPair : public testing::Test {
protected:
    // The callbacks look up aToB and bToA at each call, so a test may swap a path before or after
    // opening. A datagram is added to sent before it is passed on, and the test of the overtaken
    // segment relies on that.
    void Open(KcpSettings settings)
    {
        sent.clear();
        a.emplace(settings, [this, mtu = settings.mtu](std::string_view datagram) {
            EXPECT_LE(std::ssize(datagram), mtu);
            sent.emplace_back(datagram);
            aToB(datagram);
        });
        b.emplace(settings, [this](std::string_view datagram) { bToA(datagram); });
    }

    // now stays 64 bits wide, so BadPath can sort by it across the wrap that Kcp sees.
    Kcp::Time time() const { return static_cast<Kcp::Time>(now); }

    void Run(int milliseconds)
    {
        for (; milliseconds > 0; --milliseconds, ++now) {
            a->Update(time());
            b->Update(time());
        }
    }

    std::int64_t now = 0;
    std::optional<Kcp> a, b;
    std::vector<std::string> sent;
    Kcp::Output aToB = [this](std::string_view datagram) { b->Input(datagram, time()); };
    Kcp::Output bToA = [this](std::string_view datagram) { a->Input(datagram, time()); };
};

TEST_F(KcpPair, DeliversAcrossTheWrapOfTimesAndSequenceNumbers)
{
    const auto messages = RandomMessages({1, 100'000, 1376, 5, 255 * 1376, 20'000});
    // Both starts lie 32 below a critical point: the wrap to 0, and the middle of the range, where
    // a signed comparison changes sign. The clock begins 100 earlier, so it passes the point after
    // 132 ms.
    for (const std::uint32_t start : {0xffffffe0u, 0x7fffffe0u}) {
        for (const bool congestionControl : {false, true}) {
            BadPath forth(4), back(5);
            aToB = [&](std::string_view datagram) { forth.Put(datagram, now); };
            bToA = [&](std::string_view datagram) { back.Put(datagram, now); };
            now = start - 100;
            Open({.interval = 10, .fastResend = 2, .congestionControl = congestionControl, .firstSequence = start});
            for (const std::string& message : messages)
                ASSERT_TRUE(a->Send(message) && b->Send(message));

            std::vector<std::string> atA, atB;
            // The limit of ten simulated minutes ends a transfer that is stuck, and the comparison
            // below then fails.
            for (int step = 0; step < 600'000 && a->unacknowledged() + b->unacknowledged() > 0; ++step) {
                Run(1);
                forth.Deliver(now, [&](auto datagram) { b->Input(datagram, time()); });
                back.Deliver(now, [&](auto datagram) { a->Input(datagram, time()); });
                ReceiveAll(*a, atA);
                ReceiveAll(*b, atB);
            }
            EXPECT_TRUE(atA == messages && atB == messages) << start << " " << congestionControl;
        }
    }
}

TEST_F(KcpPair, RefusesWhatItCannotCarry)
{
    Open({.conversation = 7});
    EXPECT_FALSE(a->Send(""));
    // 255 full segments are the most a message may take, and one byte more would need a 256th.
    EXPECT_FALSE(a->Send(std::string(255 * 1376 + 1, 'x')));
    a->Send("hello");
    Run(1);
    Kcp other({.conversation = 8}, {});
    EXPECT_FALSE(other.Input(sent.at(0), 0));
    // Without its last byte the payload is shorter than the header says. The 23 bytes of the next
    // check do not even hold a header.
    EXPECT_FALSE(b->Input(sent[0].substr(0, sent[0].size() - 1), 0));
    EXPECT_FALSE(b->Input(sent[0].substr(0, 23), 0));
}

TEST_F(KcpPair, BacksOffWhileNothingIsAcknowledged)
{
    const struct {
        int noDelay;
        std::vector<Kcp::Time> times;
    } cases[] = {{0, {0, 230, 630, 1430}}, {1, {0, 200, 500, 950, 1630}}, {2, {0, 200, 500, 900, 1400}}};
    // The first wait is about 200 ms. Mode 0 adds a little to it and then doubles (400, 800), mode
    // 1 multiplies by 1.5 (300, 450, 675), and mode 2 adds 100 each time (300, 400, 500). Sending
    // happens every 10 ms, so 950 + 675 = 1625 shows as 1630.
    for (const auto& c : cases) {
        std::vector<Kcp::Time> times;
        aToB = [&](std::string_view) { times.push_back(time()); };
        now = 0;
        Open({.noDelay = c.noDelay, .interval = 10});
        a->Send("x");
        Run(1700);
        EXPECT_EQ(times, c.times) << c.noDelay;
    }
}

TEST_F(KcpPair, ResendsAnOvertakenSegmentBeforeItsTimeOut)
{
    // Drops just the first datagram after each Open, as sent already contains it at this point.
    aToB = [&](std::string_view datagram) { sent.size() > 1 && b->Input(datagram, time()); };
    for (const int fastResend : {0, 2}) {
        Open({.interval = 10, .fastResend = fastResend, .congestionControl = false});
        for (const char* message : {"lost", "second", "third"}) {
            a->Send(message);
            Run(20);
        }
        // Messages are delivered in order, so "second" and "third" wait for "lost". Only 60 ms
        // have passed, too few for a time out, so the arrival proves a fast resend.
        EXPECT_EQ(b->Receive().has_value(), fastResend > 0);
    }
}

TEST_F(KcpPair, OpensTheCongestionWindowSlowlyAndClosesItOnALoss)
{
    Open({.interval = 10});
    for (int i = 0; i < 2000; ++i)
        a->Send(std::string(1376, 'x'));
    // Returns how many datagrams a sent in the given time. Reading at b keeps the receive window
    // from being the limit.
    const auto burst = [&](int milliseconds) {
        sent.clear();
        for (std::vector<std::string> ignored; milliseconds > 0; milliseconds -= 10) {
            Run(10);
            ReceiveAll(*b, ignored);
        }
        return sent.size();
    };
    EXPECT_EQ(burst(10), 1u);
    EXPECT_EQ(burst(10), 2u);
    burst(400);
    EXPECT_GE(burst(10), 8u);

    // Everything sent in these 50 ms is lost. The loop then waits for the first resend, after
    // which the window must be nearly closed again.
    const Kcp::Output open = std::exchange(aToB, [](std::string_view) {});
    burst(50);
    aToB = open;
    while (burst(10) == 0) {
    }
    EXPECT_LE(burst(10), 2u);
}

TEST_F(KcpPair, FillsItsSendWindowBeforeThePeerHasToldItsOwn)
{
    Open({.interval = 10, .congestionControl = false, .sendWindow = 100});
    aToB = [](std::string_view) {};
    for (int i = 0; i < 200; ++i)
        a->Send("x");
    Run(1);
    std::size_t segments = 0;
    // Several segments share a datagram, each 24 bytes of header and 1 of payload, so the size
    // divided by 25 counts them.
    for (const std::string& datagram : sent)
        segments += datagram.size() / (Kcp::kHeaderSize + 1);
    EXPECT_EQ(segments, 100u);
}

TEST_F(KcpPair, ProbesAClosedWindowWhenTheNewsOfItsOpeningIsLost)
{
    Open({.interval = 10, .congestionControl = false, .sendWindow = 4, .receiveWindow = 4});
    for (int i = 0; i < 8; ++i)
        a->Send("x");
    Run(1000);
    // b has taken 4 messages and reads none, so its window is closed. The other 4 wait at a and
    // count as unacknowledged though they cannot be sent.
    EXPECT_EQ(a->unacknowledged(), 4u);

    std::vector<std::string> received;
    ReceiveAll(*b, received);
    // b has just made room, but its word of that is dropped, so a has to ask again by itself.
    const Kcp::Output open = std::exchange(bToA, [](std::string_view) {});
    Run(1000);
    bToA = open;
    EXPECT_EQ(a->unacknowledged(), 4u);
    Run(6000);
    ReceiveAll(*b, received);
    EXPECT_EQ(received.size(), 8u);
}

} // namespace
} // namespace dischost
