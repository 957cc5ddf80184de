/*
 * Splits one TCP connection between two objects: `TcpClient` on the main thread holds the state
 * and the callbacks, and its nested `Socket` does the input and output on the network thread.
 * Requests go down as actions posted to the socket, and results come back through `TellOwner` into
 * `FinishConnect`, `Dispatch` and `ReportError`. Both sides refer to each other weakly, so the
 * socket lives on its own pending handlers and can finish writing after its owner has gone.
 */
#include "net/TcpClient.h"

#include "core/GameManager.h"
#include "net/NetworkThread.h"
#include "net/QueueScriptCall.h"
#include "net/wire/ByteBuffer.h"

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include <array>
#include <deque>

namespace dischost {
namespace {

using asio::ip::tcp;

/// A server that lets this much pile up has stopped reading.
constexpr std::size_t kMaxUnsentBytes = 64 << 20;
/// How long a closed link goes on writing what was sent before.
constexpr std::chrono::seconds kLinger(5);

std::optional<tcp::endpoint> Resolve(asio::io_context& context, const std::string& host, int port)
{
    asio::error_code error;
    const auto addresses = tcp::resolver(context).resolve(host, "0", error);
    // The resolver gets a placeholder service, so the port is checked here: 70000 or -1 is refused
    // instead of being cut to 16 bits.
    if (error || addresses.empty() || !std::in_range<std::uint16_t>(port))
        return std::nullopt;
    return tcp::endpoint(addresses.begin()->endpoint().address(), static_cast<std::uint16_t>(port));
}

} // namespace

/// The part of a `TcpClient` that lives on the network thread.
class TcpClient::Socket : public std::enable_shared_from_this<Socket> {
public:
    // `weak_from_this` needs an owner that a shared_ptr already holds. The pause is copied, so a
    // later change of `ThreadSleepTime` does not affect this connection; a negative one counts as
    // 0.
    Socket(asio::io_context& context, TcpClient& owner)
        : owner_(owner.weak_from_this()), pause_(std::max(owner.ThreadSleepTime, 0)), executor_(context.get_executor()),
          socket_(context), pauseTimer_(context), lifeTimer_(context)
    {}

    auto executor() const { return executor_; }

    void Connect(const tcp::endpoint& server)
    {
        // After the server has hung up no read is pending, and this wait is what keeps the object.
        lifeTimer_.expires_at(asio::steady_timer::time_point::max());
        lifeTimer_.async_wait([self = shared_from_this()](asio::error_code) {});
        socket_.async_connect(server, [self = shared_from_this()](asio::error_code error) { self->OnConnect(error); });
    }

    void Send(std::string frame)
    {
        // A frame counts in full until its last byte is written. If others were queued before it,
        // a wait for writing is already pending and will take this one along.
        unsentBytes_ += frame.size();
        unsent_.push_back(std::move(frame));
        if (unsentBytes_ > kMaxUnsentBytes)
            Fail();
        else if (unsent_.size() == 1)
            Write();
    }

    void Close()
    {
        closing_ = true;
        if (unsent_.empty() || !socket_.is_open())
            return End();
        // Moving the expiry cancels the endless wait from `Connect`, and the new wait takes over
        // keeping the object. `Write` calls `End` sooner if the queue empties first.
        lifeTimer_.expires_after(kLinger);
        lifeTimer_.async_wait([self = shared_from_this()](asio::error_code) { self->End(); });
    }

private:
    template <class Action>
    void TellOwner(Action action)
    {
        // The pointer is locked when the action runs, not when it is posted, so an action that
        // outlives the owner is dropped.
        mainLoop_.AddActionDoInMainThread([weak = owner_, action = std::move(action)] {
            if (const auto owner = weak.lock())
                action(*owner);
        });
    }

    void OnConnect(asio::error_code error)
    {
        // `Write` and `FailWriting` rely on non-blocking mode to get would_block instead of
        // stalling the network thread, so failing to set it counts as a failed connect.
        if (!error)
            socket_.non_blocking(true, error);
        TellOwner([error](TcpClient& owner) { owner.FinishConnect(!error); });
        if (error)
            return End();
        socket_.set_option(tcp::no_delay(true), error);
        PauseThenRead();
    }

    void PauseThenRead()
    {
        // The pause also caps the rate: at 50 ms and 65536 bytes a read, about 1.3 MB a second.
        pauseTimer_.expires_after(pause_);
        pauseTimer_.async_wait([self = shared_from_this()](asio::error_code) {
            self->socket_.async_read_some(asio::buffer(self->chunk_), [self](asio::error_code error, std::size_t size) {
                self->OnRead(error, size);
            });
        });
    }

    void OnRead(asio::error_code error, std::size_t size)
    {
        // End of stream stops the reading but leaves the socket open for writing. A closed socket
        // means that `End` has run, so the aborted read is no failure.
        if (error == asio::error::eof || !socket_.is_open())
            return;
        if (error)
            return Fail();
        ByteBuffer::Batch batch = received_.ReadProtocol({chunk_.data(), size});
        if (!batch.messages.empty())
            TellOwner([messages = std::move(batch.messages)](TcpClient& owner) { owner.Dispatch(messages); });
        if (batch.broken)
            return Fail();
        PauseThenRead();
    }

    void Write()
    {
        while (!unsent_.empty()) {
            asio::error_code error;
            // Partial writes resume at `written_`: if 60 bytes of a 100-byte frame go out, the
            // next call starts at byte 60, and the frame leaves the queue at 100.
            written_ += socket_.write_some(asio::buffer(unsent_.front()) + written_, error);
            if (error == asio::error::would_block)
                return socket_.async_wait(tcp::socket::wait_write,
                                          [self = shared_from_this()](asio::error_code) { self->Write(); });
            if (error)
                return FailWriting();
            if (written_ == unsent_.front().size()) {
                unsentBytes_ -= std::exchange(written_, 0);
                unsent_.pop_front();
            }
        }
        if (closing_)
            End();
    }

    /// A server's last words before it hung up may still be waiting for the next read.
    void FailWriting()
    {
        asio::error_code error;
        // Ends when nothing is left: on an error, would_block and end of stream included,
        // `read_some` returns 0.
        while (const std::size_t size = socket_.read_some(asio::buffer(chunk_), error))
            OnRead(error, size);
        Fail();
    }

    void Fail()
    {
        TellOwner([](TcpClient& owner) { owner.ReportError(); });
        End();
    }

    void End()
    {
        // Cancelled handlers still run, but find the socket closed. Once they have released their
        // pointers, nothing here keeps the object. Repeated calls are harmless.
        asio::error_code ignored;
        socket_.close(ignored);
        pauseTimer_.cancel();
        lifeTimer_.cancel();
    }

    GameManager& mainLoop_ = GameManager::Instance();
    const std::weak_ptr<TcpClient> owner_;
    const std::chrono::milliseconds pause_;
    const asio::io_context::executor_type executor_;
    tcp::socket socket_;
    asio::steady_timer pauseTimer_;
    asio::steady_timer lifeTimer_;

    std::array<char, 65536> chunk_;
    ByteBuffer received_{ProtocolFactory::Instance()};
    std::deque<std::string> unsent_;
    std::size_t unsentBytes_ = 0;
    std::size_t written_ = 0; ///< of the first unsent frame
    bool closing_ = false;
};

void TcpClient::Connect(std::function<void()> onFinished)
{
    asio::io_context& context = Global<NetworkThread>().context();
    // The lookup blocks the calling thread until the resolver answers.
    const std::optional<tcp::endpoint> server = Resolve(context, ip_, port_);
    if (!server)
        return onFinished();

    state_ = NetworkState::CONNECTING;
    onConnectFinished_ = std::move(onFinished);
    const auto socket = std::make_shared<Socket>(context, *this);
    socket_ = socket;
    NetworkThread::Post(socket_, [server = *server](Socket& opened) { opened.Connect(server); });
}

void TcpClient::FinishConnect(bool connected)
{
    // `CloseSocket` may have run while the connect was under way. The state then stays
    // DISCONNECTED even if the connect succeeded, but the callback still runs.
    const bool wasClosed = state_ != NetworkState::CONNECTING;
    state_ = connected && !wasClosed ? NetworkState::CONNECTED : NetworkState::DISCONNECTED;
    std::exchange(onConnectFinished_, {})();
}

void TcpClient::SendMessage(const ReqLuaMessage& message)
{
    if (!Connected())
        return;
    try {
        // The frame is encoded while the lambda is being built, on the calling thread, so an
        // encoding exception is caught below.
        NetworkThread::Post(socket_, [frame = ProtocolFactory::Instance().GetBytes(message)](Socket& socket) mutable {
            socket.Send(std::move(frame));
        });
    } catch (const std::exception&) {
        ReportError();
    }
}

void TcpClient::CloseSocket()
{
    state_ = NetworkState::DISCONNECTED;
    NetworkThread::Post(std::exchange(socket_, {}), [](Socket& socket) { socket.Close(); });
}

void TcpClient::Dispatch(const std::vector<RltLuaMessage>& messages)
{
    if (!Connected())
        return;
    for (const RltLuaMessage& message : messages) {
        const bool isHeartBeat = message.ID == RltHeartBeatProtoID;
        if (isHeartBeat && OnHeartBeat)
            OnHeartBeat(message.serverTime);
        if (!isHeartBeat || NeedLuaHearbeatCallback)
            QueueScriptCall(DealMessageFunc, message.ID, message.text);
    }
}

void TcpClient::ReportError()
{
    // The callback is moved out before it runs, so later failures are silent. The state does not
    // change here: the link counts as connected until `CloseSocket`.
    if (Connected() && OnError)
        std::exchange(OnError, {})();
}

} // namespace dischost
