#pragma once

#include "engine/web/Transfer.h"

#include <thread>

namespace dischost {

/// Runs every transfer, and keeps connections open between them: `Global<WebThread>()`, for this library alone.
class WebThread {
public:
    WebThread();
    ~WebThread() { OnScopeEnd(); }

    /// Aborts what is running and all that is added later, so that no callback meets a global that is gone.
    void OnScopeEnd();

    /// Returns a function that makes the thread look at its transfers at once. That may outlive the thread.
    std::function<void()> Add(std::shared_ptr<Transfer> transfer);

private:
    void Run();
    void StartAdded();
    void ReportEndedExchanges();
    /// Drops the transfers that are over, and returns the milliseconds for which the others can be left alone.
    int Supervise();

    /// Dropped after `multi_`, whose connections may still refer to it.
    std::unique_ptr<CURLSH, decltype(&curl_share_cleanup)> sessions_{nullptr, curl_share_cleanup};
    std::shared_ptr<CURLM> multi_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> added_;
    std::vector<std::shared_ptr<Transfer>> running_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace dischost
