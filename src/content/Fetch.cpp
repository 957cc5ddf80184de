#include "content/Fetch.h"

#include "content/DataFolder.h"
#include "content/PathConst.h"
#include "engine/base/Error.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/storage/Md5.h"
#include "engine/tasks/Job.h"
#include "engine/web/WebRequest.h"

namespace dischost {
namespace {

bool FailsOver(const FetchResult& result, Failover failover)
{
    if (failover == Failover::UnknownHost)
        return ToLower(result.error).find("cannot resolve destination host") != std::string::npos;
    return !result.error.empty() && (result.status == 0 || result.status / 100 == 5);
}

Task Get(std::string url, double timeout, std::string& bytes, FetchResult& result)
{
    // The query keeps caches on the way from answering with an old file.
    WebRequest request(fmt::format("{}?v={:.7f}", url, Global<Random>().Value()));
    const PendingWork::Mark mark([&request] { return request.IsDone(); });
    double waited = 0;
    do {
        co_await NextFrame{};
        // A frame that spans a suspension says nothing about the server.
        waited += std::min(Global<Clock>().unscaledDeltaTime(), Clock::kMaxFrameTime);
    } while (!request.IsDone() && (timeout == 0 || waited <= timeout));

    if (request.IsDone()) {
        result = {request.status(), request.error()};
        bytes = request.TakeBody();
    } else {
        result = {0, "timeout"};
    }
}

} // namespace

Task Fetch::Bytes(std::string path, FetchRules rules, std::string& bytes, FetchResult& result)
{
    const std::vector<std::string> roots = PathConst::serverUrlArr();
    if (roots.empty()) {
        co_await NextFrame{};
        result = {0, "There is no content root"};
    }
    for (const std::string& root : roots) {
        Task get = Get(root + EncodePath(path), rules.timeout, bytes, result);
        co_await get;
        if (!FailsOver(result, rules.failover))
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
        result.error = e.what();
    }
}

Task Fetch::File(std::string path, FetchRules rules, std::string name, std::string md5, bool& stored,
                 FetchResult& result)
{
    stored = false;
    std::string bytes;
    Task fetch = Bytes(std::move(path), rules, bytes, result);
    co_await fetch;
    if (!result.error.empty())
        co_return;

    const std::string destination = PathConst::InDataFolder(name);
    Job<bool> store([&] {
        if (Md5::Of(bytes) != md5)
            return false;
        DataFolder::ReplaceLocalRes(destination, bytes);
        return true;
    });
    co_await store;
    try {
        stored = store.Take();
    } catch (const std::exception& e) {
        result.error = e.what();
    }
}

} // namespace dischost
