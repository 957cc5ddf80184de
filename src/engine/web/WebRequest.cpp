/*
 * Gives the caller a handle on a Transfer that it shares with the web thread, and shows the
 * response only once that is done.
 */
#include "engine/web/WebRequest.h"

#include "engine/base/Global.h"
#include "engine/web/Transfer.h"
#include "engine/web/WebThread.h"

namespace dischost {

WebRequest::WebRequest(WebOptions options)
    : transfer_(std::make_shared<Transfer>(std::move(options))), wakeThread_(Global<WebThread>().Add(transfer_))
{}

WebRequest::~WebRequest()
{
    // Set before the wake-up, so that the woken thread finds the flag.
    transfer_->Cancel();
    if (!IsDone())
        wakeThread_();
}

bool WebRequest::IsDone() const
{
    return transfer_->IsDone();
}

float WebRequest::progress() const
{
    return IsDone() ? 1 : transfer_->progress();
}

std::string WebRequest::TakeBody()
{
    return IsDone() ? std::exchange(transfer_->response().body, {}) : std::string();
}

void WebRequest::CancelAndWait()
{
    transfer_->Cancel();
    wakeThread_();
    transfer_->WaitForCallback();
}

const WebResponse& WebRequest::response() const
{
    // Returned while the web thread may still be writing the real one.
    static const WebResponse none;
    return IsDone() ? transfer_->response() : none;
}

} // namespace dischost
