/*
 * Runs a KCP conversation on the network thread behind a handle for other threads. KcpClient's
 * methods post their work to Socket, which the handle holds only weakly; pending timer and receive
 * handlers keep the Socket alive. Socket circles from Rest to Step to an alert span and back.
 * Arriving datagrams wait in received_ until a step feeds them to the protocol, and whole messages
 * go out through the hooks. The counter unsent_ is shared by both sides.
 */
#include "net/KcpClient.h"

#include "engine/base/Global.h"
#include "net/NetworkThread.h"

#include <asio/ip/udp.hpp>
#include <asio/steady_timer.hpp>

#include <array>

namespace dischost {
namespace {

using asio::ip::udp;
using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

/// How long after a step the transport stays alert for new work.
constexpr milliseconds kAlertSpan(10);
/// Datagrams beyond these between two steps are lost, as they might have been on the way.
constexpr std::size_t kMaxWaitingDatagrams = 4096;

} // namespace

/// The part of a `KcpClient` that lives on the network thread, where it goes round: rest, step, stay alert.
class KcpClient::Socket : public std::enable_shared_from_this<Socket> {
public:
    // A negative sleep time counts as 0. The alert span is 10 ms with UdpOpenWhile, else 0 after a
    // real rest and 1 ms when the rest is 0, so that the round still pauses somewhere. It reads
    // rest_, which must therefore be declared before alertSpan_.
    Socket(asio::io_context& context, int conv, const KwelKcpParams& p, Hooks hooks, const KcpClient& owner)
        : hooks_(std::move(hooks)), unsent_(owner.unsent_), rest_(std::max(p.ThreadSleepTime, 0)), timeout_(p.TimeOut),
          alertSpan_(p.UdpOpenWhile ? kAlertSpan : milliseconds(rest_.count() > 0 ? 0 : 1)),
          executor_(context.get_executor()), socket_(context), timer_(context),
          kcp_(p.ProtocolSettings(conv), [this](std::string_view datagram) { Output(datagram); })
    {}

    auto executor() const { return executor_; }

    /// Before `Start`, on any thread. If it fails the socket stays closed, and the first send says so.
    void Open(const std::string& host, int port)
    {
        // The lookup blocks the calling thread. Its "0" only fills the service argument; the real
        // port is set below once it is known to fit 16 bits.
        asio::error_code error;
        const auto addresses = udp::resolver(executor_).resolve(udp::v4(), host, "0", error);
        if (error || addresses.empty() || !std::in_range<std::uint16_t>(port))
            return;
        // Connecting a UDP socket fixes the peer, so later sends need no address and datagrams
        // from other senders are not delivered.
        socket_.connect({addresses.begin()->endpoint().address(), static_cast<std::uint16_t>(port)}, error);
        if (!error)
            socket_.non_blocking(true, error);
        if (error)
            socket_.close(error);
    }

    // The round starts even with a closed socket, because the first datagram sent is what reports
    // the failure.
    void Start()
    {
        if (socket_.is_open())
            Receive();
        Rest();
    }

    void Send(std::string_view block)
    {
        kcp_.Send(block);
        // Counts messages given to the protocol since the last flush; Step takes them off unsent_.
        ++unflushed_;
        NoteWork();
    }

    void HandleReceive(std::string_view message)
    {
        // Messages still being drained after a stop are dropped here.
        if (running_ && !hooks_.OnMessage(message))
            Stop(hooks_.OnError);
    }

    void Stop(const std::function<void()>& report = {})
    {
        // Only the first stop may report. Closing the socket ends the pending receive with an
        // error, which leads through Fail back to here and must stay silent.
        if (!std::exchange(running_, false))
            return;
        asio::error_code ignored;
        socket_.close(ignored);
        timer_.cancel();
        if (report)
            report();
    }

private:
    void Receive()
    {
        socket_.async_receive(asio::buffer(buffer_), [self = shared_from_this()](asio::error_code error, auto size) {
            self->OnDatagram(error, size);
        });
    }

    void OnDatagram(asio::error_code error, std::size_t size)
    {
        if (error || !running_)
            return Fail();
        // The datagram is copied because the next Receive reuses buffer_. One beyond the limit is
        // lost but still counts as a sign of life below.
        if (received_.size() < kMaxWaitingDatagrams)
            received_.emplace_back(buffer_.data(), size);
        lastReceipt_ = SteadyClock::now();
        NoteWork();
        Receive();
    }

    // The protocol calls this from its own code, so a failure is only noted, and Step acts on it
    // once the protocol has returned.
    void Output(std::string_view datagram)
    {
        asio::error_code error;
        socket_.send(asio::buffer(datagram), 0, error);
        // A full buffer is one more way to lose a datagram.
        if (error && error != asio::error::would_block && error != asio::error::no_buffer_space)
            outputFailed_ = true;
    }

    // Ends the alert span early; a rest is not cut short. With a rest and an alert span of 10 ms
    // each, work 3 ms into the span is stepped at about 13 ms instead of 20.
    void NoteWork()
    {
        if (alert_)
            timer_.cancel();
    }

    void After(milliseconds span, void (Socket::*next)())
    {
        timer_.expires_after(span);
        // The error is ignored on purpose: a cancelled wait goes on to `next` at once, which
        // NoteWork relies on. After a stop the handler just releases its hold on the socket.
        timer_.async_wait([self = shared_from_this(), next](asio::error_code) {
            if (self->running_)
                std::invoke(next, *self);
        });
    }

    void Rest()
    {
        alert_ = false;
        After(rest_, &Socket::Step);
    }

    void Step()
    {
        const SteadyClock::time_point now = SteadyClock::now();
        TakeReceived();
        // Messages count as sent only after an update that returns true with no output failure.
        if (running_ && kcp_.Update(ProtocolTime(now)) && !outputFailed_)
            *unsent_ -= std::exchange(unflushed_, 0);

        // The timeout runs from the last datagram, so a server that has never answered does not
        // trigger it.
        if (outputFailed_)
            Fail();
        else if (timeout_.count() > 0 && lastReceipt_ && now - *lastReceipt_ > timeout_)
            Stop(hooks_.OnTimeout);
        alert_ = true;
        if (running_)
            After(alertSpan_, &Socket::Rest);
    }

    // Feeds the waiting datagrams in order of arrival, then drains every message they complete.
    void TakeReceived()
    {
        for (const std::string& datagram : std::exchange(received_, {}))
            kcp_.Input(datagram, ProtocolTime(SteadyClock::now()));
        while (const std::optional<std::string> message = kcp_.Receive())
            HandleReceive(*message);
    }

    /// A server's last words before it went away may still be waiting for the next step.
    void Fail()
    {
        TakeReceived();
        Stop(hooks_.OnError);
    }

    Kcp::Time ProtocolTime(SteadyClock::time_point time) const
    {
        return static_cast<Kcp::Time>((time - start_) / milliseconds(1));
    }

    const Hooks hooks_;
    const std::shared_ptr<std::atomic<std::size_t>> unsent_;
    const milliseconds rest_;
    const std::chrono::seconds timeout_;
    const milliseconds alertSpan_;
    const SteadyClock::time_point start_ = SteadyClock::now();
    const asio::io_context::executor_type executor_;
    udp::socket socket_;
    asio::steady_timer timer_;
    Kcp kcp_;

    // Larger than any UDP payload over IPv4, so no datagram is cut.
    std::array<char, 65536> buffer_;
    std::vector<std::string> received_;
    std::optional<SteadyClock::time_point> lastReceipt_;
    std::size_t unflushed_ = 0;
    bool running_ = true;
    bool alert_ = false;
    bool outputFailed_ = false;
};

KcpClient::KcpClient(const std::string& ip, int port, int conv, const KwelKcpParams& p, Hooks hooks)
    : unsent_(std::make_shared<std::atomic<std::size_t>>(0))
{
    // The counter must exist by now, since Socket copies the pointer to it. Open finishes on this
    // thread before Start is posted; from then on the socket belongs to the network thread.
    const auto socket = std::make_shared<Socket>(Global<NetworkThread>().context(), conv, p, std::move(hooks), *this);
    socket->Open(ip, port);
    socket_ = socket;
    NetworkThread::Post(socket_, [](Socket& opened) { opened.Start(); });
}

KcpClient::~KcpClient()
{
    // Stops without a report, so dropping the transport calls neither OnTimeout nor OnError.
    NetworkThread::Post(socket_, [](Socket& socket) { socket.Stop(); });
}

void KcpClient::Send(std::string block)
{
    // Counted before posting, so IsSendListEmpty is already false when this returns.
    ++*unsent_;
    NetworkThread::Post(socket_, [block = std::move(block)](Socket& socket) { socket.Send(block); });
}

void KcpClient::HandleReceive(std::string message)
{
    NetworkThread::Post(socket_, [message = std::move(message)](Socket& socket) { socket.HandleReceive(message); });
}

} // namespace dischost
