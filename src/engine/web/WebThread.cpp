#include "engine/web/WebThread.h"

#include "engine/base/Error.h"

#include <algorithm>
#include <csignal>

namespace dischost {
namespace {

constexpr double kLongestSleep = 3600;
/// Idle connections kept open for the next request. A content update of thousands of files runs six at a time over
/// the same few, where a new one for each would cost a handshake on https and a port on the way.
constexpr long kKeptConnections = 12;

/// TLS writes to its socket without asking the system to spare it the signal of a closed peer.
void BlockBrokenPipeSignal()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

} // namespace

WebThread::WebThread()
{
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised == CURLE_OK)
        multi_.reset(curl_multi_init(), curl_multi_cleanup);
    if (!multi_)
        Fail("libcurl cannot be started");
    // Otherwise the cache shrinks with the number of transfers, and closes what the next one could have used.
    curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, kKeptConnections);
    // A new connection to a server that was met before resumes its TLS session. Only this thread uses it: no locks.
    sessions_.reset(curl_share_init());
    if (sessions_)
        curl_share_setopt(sessions_.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    thread_ = std::thread([this] { Run(); });
}

void WebThread::OnScopeEnd()
{
    std::unique_lock lock(mutex_);
    if (stopping_.exchange(true))
        return;
    lock.unlock();
    curl_multi_wakeup(multi_.get());
    thread_.join();
}

std::function<void()> WebThread::Add(std::shared_ptr<Transfer> transfer)
{
    std::unique_lock lock(mutex_);
    if (stopping_) {
        lock.unlock();
        transfer->Abort();
    } else {
        added_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_.get());
    return [weak = std::weak_ptr(multi_)] {
        if (const auto multi = weak.lock())
            curl_multi_wakeup(multi.get());
    };
}

void WebThread::Run()
{
    BlockBrokenPipeSignal();
    while (!stopping_) {
        StartAdded();
        int active = 0;
        curl_multi_perform(multi_.get(), &active);
        ReportEndedExchanges();
        curl_multi_poll(multi_.get(), nullptr, 0, Supervise(), nullptr);
    }
    StartAdded();
    for (const auto& transfer : running_)
        if (!transfer->IsDone())
            transfer->Abort();
}

void WebThread::StartAdded()
{
    std::unique_lock lock(mutex_);
    const auto added = std::exchange(added_, {});
    lock.unlock();
    for (const auto& transfer : added) {
        running_.push_back(transfer);
        if (!stopping_)
            transfer->Start(multi_.get(), sessions_.get());
    }
}

void WebThread::ReportEndedExchanges()
{
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
        char* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (message->msg == CURLMSG_DONE)
            reinterpret_cast<Transfer*>(transfer)->OnExchangeEnded(message->data.result);
    }
}

int WebThread::Supervise()
{
    double sleep = kLongestSleep;
    for (const auto& transfer : running_)
        if (!transfer->IsDone())
            sleep = std::min(sleep, transfer->Supervise());
    std::erase_if(running_, [](const auto& transfer) { return transfer->IsDone(); });
    return static_cast<int>(std::max(sleep, 0.0) * 1000) + 1;
}

} // namespace dischost
