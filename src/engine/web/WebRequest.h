#pragma once

#include "engine/web/Url.h"

#include <functional>
#include <memory>

namespace dischost {

class Transfer;

struct WebResponse {
    /// 0 when no server answered, and for a file.
    int status = 0;
    /// Empty on success; a status from 400 up is an error. The text never quotes the request, so it holds "404" for
    /// that status only, and "Cannot resolve destination host" for that failure only.
    std::string error;
    std::string body;
};

/// What to send: `WebRequest request({.url = address, .timeout = 10});`
struct WebOptions {
    std::string url;
    /// A line break in a value is sent as a blank. None follows a redirect to another scheme, host or port.
    WebFields headers;
    /// With a body, even an empty one, the request is a POST. See `EncodeForm`.
    std::optional<std::string> body;
    std::string contentType = std::string(kFormContentType);

    /// Real seconds for the whole request; 0 is no limit.
    double timeout = 0;
    /// Real seconds in which nothing arrives or leaves.
    double stallTimeout = 60;
    /// A longer answer is an error, unless `onData` takes it.
    std::size_t maxBodySize = std::size_t{1} << 30;

    /// Both run on the web thread, where they hold up every other transfer, and may be released there. One that has
    /// begun can outlast the request, so they own what they use, or else see `WebRequest::CancelAndWait`.
    /// Globals are safe to use: the thread ends before any of them.
    ///
    /// `onData` takes the body of a successful answer piece by piece, in place of `WebResponse::body`. What it throws
    /// fails the request. `onDone` runs once, just before `IsDone` says so, unless the request was cancelled.
    std::function<void(std::string_view)> onData;
    std::function<void(const WebResponse&)> onDone;
};

/// A request over http, https or "file://". It starts at once and runs on the web thread, whatever the frames do.
/// Certificates are verified, and redirects are followed to http and https only, never to a less secure address (see
/// `MayRedirect`). Dropping it cancels it.
class WebRequest {
public:
    /// Never throws over what is asked: a bad address is an error of the request.
    explicit WebRequest(WebOptions options);
    /// A plain GET.
    explicit WebRequest(std::string url) : WebRequest(WebOptions{.url = std::move(url)}) {}
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const;
    /// From 0 to 1. It stays 0 until the end when the answer does not announce its length.
    float progress() const;

    /// These read as 0 and empty until the request is done.
    int status() const { return response().status; }
    const std::string& error() const { return response().error; }
    const std::string& body() const { return response().body; }
    std::string TakeBody();

    /// Cancels, and returns when no callback is running. The caller must hold no lock that a callback takes.
    void CancelAndWait();

private:
    const WebResponse& response() const;

    std::shared_ptr<Transfer> transfer_;
    std::function<void()> wakeThread_;
};

} // namespace dischost
