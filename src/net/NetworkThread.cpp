#include "net/NetworkThread.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "net/wire/ProtocolFactory.h"

#include <asio/executor_work_guard.hpp>

namespace dischost {

NetworkThread::NetworkThread()
{
    // The sockets use both, so they must be the older globals.
    GameManager::Instance();
    ProtocolFactory::Instance();
    thread_ = std::thread([this] {
        const auto stayAwake = asio::make_work_guard(context_);
        while (!context_.stopped())
            Log::Failures([this] { context_.run(); });
    });
}

NetworkThread::~NetworkThread()
{
    asio::post(context_, [this] { context_.stop(); });
    thread_.join();
}

} // namespace dischost
