#include "net/LogQueue.h"

#include "core/CoroutineManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/web/WebRequest.h"
#include "net/LoginManager.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

constexpr std::size_t LogRequireMaxCache = 10;
constexpr std::int64_t LogRequireTimeDelta = 5;
constexpr std::size_t kMaxBatchRows = 100;
constexpr double kUploadTimeout = 10;

/// What follows the first piece of `text` and the separators around it.
std::string AfterFirstPiece(std::string_view text, char separator)
{
    const std::size_t end = text.find(separator, text.find_first_not_of(separator));
    return ValidUtf8(text.substr(std::min(text.find_first_not_of(separator, end), text.size())));
}

} // namespace

void LogQueue::Add(ReqLogStruct row, bool clear)
{
    if (closed_ || row.url.empty())
        return;
    rows_.push_back(std::move(row));
    StartLogRequire(clear);
}

void LogQueue::StartLogRequire(bool clear)
{
    if (closed_ || uploading_ || rows_.empty())
        return;
    // A clock that was set back must not hold the rows until it has caught up.
    const std::int64_t time = now();
    if (!clear && rows_.size() < LogRequireMaxCache && std::abs(time - lastStart_) < LogRequireTimeDelta)
        return;

    while (rows_.size() > kMaxBatchRows)
        rows_.pop_front();
    lastStart_ = time;
    CoroutineManager::StartCoroutine(IC_LogRequire());
}

std::string LogQueue::BuildLogList() const
{
    Json list = Json::array();
    for (const ReqLogStruct& row : rows_)
        list.push_back({{"cmd", AfterFirstPiece(row.method, '/')}, {"row", AfterFirstPiece(row.args, '=')}});
    return Json{{"rows", std::move(list)}}.dump();
}

Task LogQueue::IC_LogRequire()
{
    {
        // A restart stops the task where it waits; the rows then go with the next batch.
        uploading_ = true;
        const ScopeExit done([this] { uploading_ = false; });
        const std::size_t count = rows_.size();
        WebRequest request({.url = rows_.front().url + "/velmora/uploadlogs",
                            .headers = LoginManager::RequestHeaders(),
                            .body = EncodeForm({{"rows", BuildLogList()}}),
                            .timeout = kUploadTimeout});
        co_await request;
        if (!request.error().empty())
            co_return;
        Confirm(count, request.body());
    }
    StartLogRequire(false);
}

void LogQueue::Confirm(std::size_t count, const std::string& answer)
{
    for (; count > 0; --count) {
        const ReqLogStruct row = std::move(rows_.front());
        rows_.pop_front();
        if (row.callBack)
            Log::Failures([&] { row.callBack(answer); });
    }
}

} // namespace dischost
