#pragma once

#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <mutex>

namespace dischost {

/// The work behind a `WebRequest`, for this library alone: one exchange with a server after another, until one is no
/// redirect. libcurl could follow them itself, but would pass the caller's headers on to any host.
class Transfer {
public:
    using Time = std::chrono::steady_clock::time_point;

    explicit Transfer(WebOptions options);

    // For any thread.
    bool IsDone() const { return done_; }
    float progress() const { return progress_; }
    /// Belongs to the web thread until the transfer is done.
    WebResponse& response() { return response_; }
    void Cancel() { cancelled_ = true; }
    void WaitForCallback() { const std::lock_guard lock(callbackMutex_); }

    // For the web thread.
    /// `sessions` may be null.
    void Start(CURLM* multi, CURLSH* sessions);
    /// libcurl has ended the current exchange.
    void OnExchangeEnded(CURLcode result);
    /// Ends the transfer if it is cancelled or overdue. Otherwise returns the seconds until it could be overdue.
    double Supervise();
    /// Ends the transfer without calling back.
    void Abort();

private:
    void BeginExchange();
    void SetHeaders();
    void EndExchange();
    void FollowRedirect(const std::string& location);
    void Finish(std::string error);

    bool Receive(std::string_view bytes);
    void NoteProgress(curl_off_t expected, curl_off_t received, curl_off_t sent);
    int CurrentStatus() const;

    WebOptions options_;
    WebResponse response_;
    std::atomic<bool> done_ = false;
    std::atomic<bool> cancelled_ = false;
    std::atomic<float> progress_ = 0;
    /// Recursive, because a callback may cancel its own request.
    std::recursive_mutex callbackMutex_;

    Url url_;
    int redirects_ = 0;
    Time started_;
    Time lastActive_;
    curl_off_t sent_ = 0;
    std::string receiveError_;
    CURLM* multi_ = nullptr;
    CURLSH* sessions_ = nullptr;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{nullptr, curl_easy_cleanup};
};

} // namespace dischost
