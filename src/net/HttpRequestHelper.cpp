/*
 * Sends web requests by two routes and turns the outcome into one answer text for the script or
 * callback. Both routes build their options with ApiRequest. An engine request is a coroutine that
 * awaits its WebRequest and then queues the answer or calls its callback. A direct request stays
 * in requiresMap_ under its id until its completion, moved to the main thread, reaches
 * FinishDirect, which removes the entry and answers. The two routes judge a status differently and
 * write the error code differently, so their helpers are not interchangeable.
 */
#include "net/HttpRequestHelper.h"

#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/lua/LuaFileManager.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/storage/Files.h"
#include "net/LoginManager.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

using Text = HttpRequestHelper::Text;

// Start of a multipart boundary. FormUploadSingleFile adds the current ticks in hexadecimal.
constexpr std::string_view BOUNDARY_KEY = "disc_brask_file";
constexpr const char* kAnswerFunction = "WebServerUtils.CallBack";

WebOptions ApiRequest(Text url, Text method, Text query, std::optional<std::string> body)
{
    return {.url = url + (method.empty() ? "" : "/" + method) + (query.empty() ? "" : "?" + query),
            .headers = LoginManager::RequestHeaders(),
            .body = std::move(body)};
}

// ApiRequest sets no HTTP verb, so whether the optional holds a body is what carries the choice of
// a POST.
std::optional<std::string> EmptyBodyIf(bool post)
{
    return post ? std::optional<std::string>("") : std::nullopt;
}

/// Empty on success. An engine request fails with a transport error or an error status, 400 and above: the body of
/// any other answer, a redirection that was not followed among them, is the answer.
std::string FailureOf(int status, Text error)
{
    // A transport error wins over any status. Without one, `error` is itself the empty success
    // value: 302 returns it, and 404 gives "HTTP status 404".
    return !error.empty() || status < 400 ? error : fmt::format("HTTP status {}", status);
}

/// Empty on success. A direct request answers only a success status with its body, so that one that ends in a
/// redirection still ends in one answer.
std::string DirectFailureOf(int status, Text error)
{
    // The integer division lets 200 to 299 through: 204 / 100 is 2, while 302 / 100 is 3 and
    // becomes a failure.
    return !error.empty() || status / 100 == 2 ? error : fmt::format("HTTP status {}", status);
}

// The code becomes a JSON string here. dump() throws on text that is not valid UTF-8, hence the
// check of a code that anyone may set.
std::string EngineErrorAnswer(Text code)
{
    return Json{{"code", ValidUtf8(code)}, {"message", ""}, {"data", ""}}.dump();
}

// The text moves into the action, so it no longer depends on the request or coroutine that
// produced it.
void QueueAnswer(std::string text, int reqId)
{
    GameManager::Instance().AddActionDoInMainThread(
        [text = std::move(text), reqId] { LuaFileManager::Call(kAnswerFunction, text, reqId); });
}

std::string AsAscii(Text text)
{
    // One "?" stands for a whole character: its lead byte writes it and the continuation bytes,
    // 10xxxxxx, are skipped. "aé" is 61 C3 A9 and becomes "a?".
    std::string ascii;
    for (const unsigned char c : ValidUtf8(text))
        if ((c & 0xc0) != 0x80)
            ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return ascii;
}

/// Escapes what could end the quotes or the header line, as browsers do.
std::string QuotableName(Text name)
{
    return ReplaceAll(ReplaceAll(ReplaceAll(name, "\"", "%22"), "\r", "%0D"), "\n", "%0A");
}

// Builds a body of one part, with the whole file in memory. The line that starts with a space
// before filename continues the Content-Disposition header, so that space must stay, and the final
// "--" after the boundary closes the body.
std::string MultipartBody(Text boundary, Text keyName, Text path)
{
    return fmt::format("--{0}\r\n"
                       "Content-Disposition: form-data; name=\"{1}\";\r\n"
                       " filename=\"{2}\"\r\n"
                       "Content-Type: application/octet-stream\r\n"
                       "\r\n"
                       "{3}\r\n"
                       "--{0}--\r\n",
                       boundary, QuotableName(keyName), QuotableName(path), Files::Read(path));
}

} // namespace

// After Destroy the request is dropped without an answer.
void HttpRequestHelper::EngineRequire(Text url, Text method, Text args, int reqId, bool bPost)
{
    if (!Instance().destroyed_)
        CoroutineManager::StartCoroutine(Engine_Require(url, method, args, reqId, bPost));
}

void HttpRequestHelper::C_Require(Text url, Text method, Text args, TextCallback callBack)
{
    if (!Instance().destroyed_)
        CoroutineManager::StartCoroutine(IC_Require(url, method, args, std::move(callBack)));
}

void HttpRequestHelper::Post_FormRequire(Text url, Text method, Text args, int reqEnum, int reqId)
{
    if (!Instance().destroyed_)
        CoroutineManager::StartCoroutine(IPost_FormRequire(url, method, args, reqEnum, reqId));
}

// The texts are taken by value because the coroutine is suspended at co_await, when the references
// given to EngineRequire may be gone.
Task HttpRequestHelper::Engine_Require(std::string url, std::string method, std::string args, int reqId, bool bPost)
{
    WebRequest request(ApiRequest(url, method, args, EmptyBodyIf(bPost)));
    co_await request;
    const std::string failure = FailureOf(request.status(), request.error());
    if (failure.empty())
        co_return QueueAnswer(ValidUtf8(request.body()), reqId);

    // The row is queued ahead of the answer, and the user id is read when the action runs, on the
    // main thread.
    GameManager::Instance().AddActionDoInMainThread([method, failure] {
        const std::string user = PlayerPrefsManager::GetString(PlayerPrefsManager::USER_ID);
        Instance().logEvent("WEB_REQUEST_ERROR", method, "uid:" + user + " error:" + failure);
    });
    QueueAnswer(EngineErrorAnswer(Instance().NetworkErrorCode), reqId);
}

// Unlike Engine_Require it calls its callback straight from the coroutine, which is why it first
// waits a frame. An empty callback is allowed, and a failure is logged all the same.
Task HttpRequestHelper::IC_Require(std::string url, std::string method, std::string args, TextCallback callBack)
{
    WebRequest request(ApiRequest(url, method, args, ""));
    // However quickly the request fails, the callback must not run inside the script's own call.
    co_await NextFrame{};
    co_await request;
    const std::string failure = FailureOf(request.status(), request.error());
    if (!failure.empty())
        Instance().logEvent("WEB_REQUEST_ERROR", method, failure);
    if (callBack)
        callBack(failure.empty() ? ValidUtf8(request.body()) : EngineErrorAnswer(Instance().NetworkErrorCode));
}

// The arguments travel in the body as an encoded form and not in the query. A failure writes no
// event-log row.
Task HttpRequestHelper::IPost_FormRequire(std::string url, std::string method, std::string args, int, int reqId)
{
    WebRequest request(ApiRequest(url, method, "", EncodeForm(generateFormByParams(args))));
    co_await request;
    const bool succeeded = FailureOf(request.status(), request.error()).empty();
    QueueAnswer(succeeded ? ValidUtf8(request.body()) : EngineErrorAnswer("-1"), reqId);
}

WebFields HttpRequestHelper::generateFormByParams(Text args)
{
    WebFields form;
    // From "a=1&b=&c" only a=1 is kept: b has no value and c has no "=".
    for (const std::string_view pair : Split(args, "&")) {
        const std::vector<std::string_view> parts = Split(pair, "=");
        if (parts.size() >= 2 && !parts[0].empty() && !parts[1].empty())
            form.emplace_back(parts[0], parts[1]);
    }
    return form;
}

void HttpRequestHelper::Require(Text url, Text method, Text args, int reqId, bool bPost)
{
    if (!url.empty())
        Instance().SendDirect(ApiRequest(url, method, args, EmptyBodyIf(bPost)), reqId);
}

void HttpRequestHelper::FormRequire(Text url, Text method, Text args, int reqId)
{
    if (!url.empty())
        Instance().SendDirectForm(ApiRequest(url, method, "", AsAscii(args)), method, reqId);
}

void HttpRequestHelper::FormUploadSingleFile(Text url, Text method, Text keyName, Text fileName, Text filePath,
                                             int reqId)
{
    if (url.empty())
        return;
    // The same boundary must appear in the body and in the content type, or the server cannot find
    // the part.
    const std::string boundary = fmt::format("{}{:x}", BOUNDARY_KEY, Utils::GetCurrentTicks());
    // The file is read here, before SendDirect, so a failed read leaves no id taken.
    WebOptions options = ApiRequest(url, method, "", MultipartBody(boundary, keyName, filePath + "/" + fileName));
    options.contentType = "multipart/form-data; boundary=" + boundary;
    Instance().SendDirectForm(std::move(options), method, reqId);
}

// Checks the address first, then the id, and only then registers the request, so neither a throw
// nor a refusal disturbs the one in flight under that id.
bool HttpRequestHelper::SendDirect(WebOptions options, int reqId)
{
    const std::optional<Url> address = Url::Parse(options.url);
    if (!address || address->IsFile())
        Fail("the address is not a valid http or https URL");
    if (requiresMap_.contains(reqId)) {
        QueueAnswer(DirectErrorAnswer(), reqId);
        return false;
    }
    // The completion only passes a copy of the response to the main thread. Finishing here would
    // erase the map entry, and with it the WebRequest, from inside that request's own completion.
    options.onDone = [this, &mainLoop = GameManager::Instance(), reqId, path = address->path](const auto& response) {
        mainLoop.AddActionDoInMainThread([this, reqId, path, response] { FinishDirect(reqId, path, response); });
    };
    requiresMap_.try_emplace(reqId, std::move(options));
    return true;
}

void HttpRequestHelper::SendDirectForm(WebOptions options, Text method, int reqId)
{
    // Require ignores a refusal, while the form requests also log it. The script has its error
    // answer by then in both cases.
    if (!SendDirect(std::move(options), reqId))
        logEvent("FORM_REQEUST_ERROR", method, fmt::format("request {} is already in flight", reqId));
}

void HttpRequestHelper::FinishDirect(int reqId, Text path, const WebResponse& response)
{
    // A completion of a request that is not in flight has nobody to answer. The id is freed first, so that the
    // script may use it again from its callback, even one that then fails.
    if (requiresMap_.erase(reqId) == 0)
        return;
    // The path and the response belong to the caller, not to the entry just erased, so they are
    // still valid here.
    const std::string failure = DirectFailureOf(response.status, response.error);
    if (!failure.empty())
        GameManager::Instance().AddActionDoInMainThread([=, this] { logEvent("GET_RESPONSE_ERROR", path, failure); });
    // Already on the main thread, so the script is called directly, ahead of the queued log row.
    LuaFileManager::Call(kAnswerFunction, failure.empty() ? ValidUtf8(response.body) : DirectErrorAnswer(), reqId);
}

// The code is inserted without quotes, so NetworkErrorCode must read as a JSON number: "-11111"
// gives {"code":-11111,"message":"","data":""}.
std::string HttpRequestHelper::DirectErrorAnswer() const
{
    return R"({"code":)" + NetworkErrorCode + R"(,"message":"","data":""})";
}

void HttpRequestHelper::C_LogRequire(Text url, Text method, Text args, TextCallback callBack, bool clear)
{
    Instance().logQueue.Add({url, method, args, std::move(callBack)}, clear);
}

void HttpRequestHelper::UpdateBySecond()
{
    Instance().logQueue.StartLogRequire(false);
}

// The flag is read by the three engine starters alone. Tasks already running and direct requests
// do not look at it.
void HttpRequestHelper::Destroy()
{
    Instance().destroyed_ = true;
    Instance().logQueue.Close();
}

} // namespace dischost
