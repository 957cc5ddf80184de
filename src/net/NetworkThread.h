#pragma once

#include <asio/io_context.hpp>
#include <asio/post.hpp>

#include <thread>

namespace dischost {

/// Runs the sockets of every game-server link: `Global<NetworkThread>()`, for this library alone.
///
/// A socket lives for as long as it has work pending here. The main thread knows it only weakly and never waits for
/// it, so a link may be closed or dropped at any moment, under any lock.
class NetworkThread {
public:
    NetworkThread();
    /// Runs what has been posted, which gets the last sends out, and joins the thread.
    ~NetworkThread();

    asio::io_context& context() { return context_; }

    /// Calls `action(socket)` on the thread, unless the socket has ended.
    template <class Socket, class Action>
    static void Post(const std::weak_ptr<Socket>& weak, Action action)
    {
        if (std::shared_ptr<Socket> socket = weak.lock()) {
            const auto executor = socket->executor();
            asio::post(executor,
                       [socket = std::move(socket), action = std::move(action)]() mutable { action(*socket); });
        }
    }

private:
    asio::io_context context_;
    std::thread thread_;
};

} // namespace dischost
