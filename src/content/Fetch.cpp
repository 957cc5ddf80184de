/*
 * Fetches files and lists from the content roots in tasks that wait frame by frame. A list is
 * fetched as bytes and then parsed, and the bytes are asked of one root after another until an
 * outcome does not call for the next. Results are written through references, so the caller's
 * variables must outlive the task.
 */
#include "content/Fetch.h"

#include "content/PathConst.h"
#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/tasks/PendingWork.h"
#include "engine/web/WebRequest.h"

namespace dischost {
namespace {

Task Get(std::string url, double timeout, std::string& bytes, FetchResult& result)
{
    WebRequest request(std::move(url));
    // Declared after `request`, which it refers to, and so destroyed before it.
    const PendingWork::Mark mark([&request] { return request.IsDone(); });
    double waited = 0;
    do {
        co_await NextFrame{};
        // A frame that spans a suspension says nothing about the server.
        waited += std::min(Global<Clock>().unscaledDeltaTime(), Clock::kMaxFrameTime);
    } while (!request.IsDone() && (timeout == 0 || waited <= timeout));

    // Asked before the time is judged, so an answer that arrives in the very frame in which the
    // limit passes still counts.
    if (request.IsDone()) {
        result = {request.status(), request.error()};
        bytes = request.TakeBody();
    } else {
        result = {0, "timeout"};
    }
}

} // namespace

bool FetchResult::FailsOver(Failover failover) const
{
    if (failover == Failover::UnknownHost)
        return ToLower(error).find("cannot resolve destination host") != std::string::npos;
    // With an error set, 503 / 100 gives 5 and moves on, while 404 gives 4 and stays.
    return !error.empty() && (status == 0 || status / 100 == 5);
}

std::string Fetch::Address(const std::string& root, const std::string& path, Random& random)
{
    return fmt::format("{}{}?v={:.7f}", root, EncodePath(path), random.Value());
}

Task Fetch::Bytes(std::string path, FetchRules rules, std::string& bytes, FetchResult& result)
{
    const std::vector<std::string> roots = PathConst::serverUrlArr();
    if (roots.empty()) {
        co_await NextFrame{};
        // The loop below has nothing to run over in this case, so the failure is set here.
        result = {0, "There is no content root"};
    }
    for (const std::string& root : roots) {
        Task get = Get(Address(root, path, Global<Random>()), rules.timeout, bytes, result);
        co_await get;
        // Each root overwrites `result`, so when all of them fail over, the last one's failure is
        // what remains.
        if (!result.FailsOver(rules.failover))
            break;
    }
}

Task Fetch::List(std::string path, FetchRules rules, ListKind kind, FileList& list, FetchResult& result)
{
    std::string text;
    Task fetch = Bytes(std::move(path), rules, text, result);
    co_await fetch;
    try {
        if (result.error.empty())
            list = ParseServerFileList(text, kind);
    } catch (const std::exception& e) {
        // The status stays that of the answer, and `list` keeps its former content.
        result.error = e.what();
    }
}

} // namespace dischost
