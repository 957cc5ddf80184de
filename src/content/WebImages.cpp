/*
 * Hands out web pictures from a cache, or downloads and decodes them in tasks spread over frames.
 * Load answers from the cache at once or starts Serve, which queues for a slot, then waits for a
 * running download of the same address or makes its own. When no picture arrives, the callback is
 * not called.
 */
#include "content/WebImages.h"

#include "core/CoroutineManager.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/tasks/Job.h"
#include "engine/web/WebRequest.h"

#include <algorithm>

namespace dischost {

int WebImages::Load(std::string url, Callback action, bool cache)
{
    const int id = nextId_++;
    if (!action)
        action = [](const auto&, int) {};
    // A cached picture reaches the callback before Load returns, so before the caller knows the
    // id.
    if (const std::shared_ptr<Texture> texture = Cached(url); texture && cache)
        action(texture, id);
    else if (!url.empty())
        CoroutineManager::StartCoroutine(Serve({std::move(url), std::move(action), cache, id}));
    return id;
}

Task WebImages::Serve(Request request)
{
    const std::string& url = request.url;
    Task slot = WaitForSlot(request.id);
    co_await slot;

    bool arrived = true;
    if (inFlight_.contains(url)) {
        while (inFlight_.contains(url) && !Cached(url))
            co_await NextFrame{};
    } else if (!request.cache || !Cached(url)) {
        Task download = Download(url, arrived);
        co_await download;
    }
    if (const std::shared_ptr<Texture> texture = Cached(url); texture && arrived)
        request.action(texture, request.id);
}

Task WebImages::WaitForSlot(int id)
{
    queue_.push_back(id);
    // Runs also when the task is destroyed while it waits; an id left behind would block the queue
    // for good.
    const ScopeExit leave([&] { queue_.erase(std::find(queue_.begin(), queue_.end(), id)); });
    while (queue_.front() != id || inFlight_.size() >= kMaxDownloads)
        co_await NextFrame{};
}

Task WebImages::Download(std::string url, bool& arrived)
{
    inFlight_.insert(url);
    // The address stays taken through the decoding too, which therefore counts towards the limit.
    const ScopeExit release([&] { inFlight_.erase(url); });
    WebRequest request(url);
    const PendingWork::Mark mark([&request] { return request.IsDone(); });
    co_await NextFrame{};
    co_await request;
    arrived = request.error().empty();
    // With `cache` off, an address that has a live picture is fetched again, yet the first picture
    // is kept and handed out.
    if (!arrived || Cached(url))
        co_return;

    Job<std::shared_ptr<Texture>> decoding([bytes = request.TakeBody()] { return Texture::Decode(bytes); });
    co_await decoding;
    try {
        cache_[url] = decoding.Take();
    } catch (const std::exception& e) {
        Log::Warning("A picture from the web is damaged: {}", e.what());
    }
}

std::shared_ptr<Texture> WebImages::Cached(const std::string& url) const
{
    const auto found = cache_.find(url);
    return found != cache_.end() && IsLive(found->second) ? found->second : nullptr;
}

} // namespace dischost
