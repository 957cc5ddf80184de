#pragma once

#include "core/Singleton.h"
#include "engine/web/WebRequest.h"
#include "net/LogQueue.h"

#include <map>

namespace dischost {

/// The scripts' web API client, on the main thread. A request goes to `url`/`method` with the login headers, and ends
/// in exactly one answer: the body for a 2xx status, else a small JSON object with an error code. Except where a
/// callback is given, the answer is a call of the script function WebServerUtils.CallBack(text, reqId).
class HttpRequestHelper : public Singleton<HttpRequestHelper> {
public:
    using Text = const std::string&;
    using TextCallback = std::function<void(Text)>;

    /// The code of the error answers.
    std::string NetworkErrorCode = "-11111";
    /// Writes an event-log row about a failed request. The application installs it.
    std::function<void(Text eventName, Text key, Text value)> logEvent = [](Text, Text, Text) {};

    // Engine requests are tasks, so a restart ends them. Their error code is a JSON string.

    /// `args` is the query. A POST has no body.
    static void EngineRequire(Text url, Text method, Text args, int reqId, bool bPost = true);
    static void C_Require(Text url, Text method, Text args, TextCallback callBack);
    /// Posts `args`, "name=value&...", as a form. The error code is always "-1".
    static void Post_FormRequire(Text url, Text method, Text args, int reqEnum, int reqId);

    /// The same three, not yet started.
    static Task Engine_Require(std::string url, std::string method, std::string args, int reqId, bool bPost = true);
    static Task IC_Require(std::string url, std::string method, std::string args, TextCallback callBack);
    static Task IPost_FormRequire(std::string url, std::string method, std::string args, int reqEnum, int reqId);

    /// Leaves out the pairs that lack a name or a value.
    static WebFields generateFormByParams(Text args);

    // Direct requests outlast a restart. Their error code is a JSON number, and one whose id is still in flight gets
    // the error answer unsent. With an empty `url` they do nothing; with a malformed one they throw.

    static void Require(Text url, Text method, Text args, int reqId, bool bPost = true);
    /// Posts `args` as it is, but for a "?" in place of each character beyond ASCII.
    static void FormRequire(Text url, Text method, Text args, int reqId);
    /// Posts the file `filePath`/`fileName` as the multipart field `keyName`. Throws when it cannot be read.
    static void FormUploadSingleFile(Text url, Text method, Text keyName, Text fileName, Text filePath, int reqId);
    /// The completion of the direct request `reqId` to `path`: frees its id, and answers the scripts with the body, or
    /// with the error answer and an event-log row for a failure, as the answers from the network do. Nothing for an
    /// id that is not in flight.
    static void CallBack(int reqId, Text path, const WebResponse& response)
    {
        Instance().FinishDirect(reqId, path, response);
    }

    // The log collector

    /// Queues a row. With `clear` the queue is sent at once, unless a batch is in flight.
    static void C_LogRequire(Text url, Text method, Text args, TextCallback callBack, bool clear = false);
    static void UpdateBySecond();
    LogQueue logQueue;

    /// From now on no engine request and no log upload begins.
    static void Destroy();

private:
    /// False when the id is in flight.
    bool SendDirect(WebOptions options, int reqId);
    void SendDirectForm(WebOptions options, Text method, int reqId);
    void FinishDirect(int reqId, Text path, const WebResponse& response);
    std::string DirectErrorAnswer() const;

    bool destroyed_ = false;
    std::map<int, WebRequest> requiresMap_;
};

} // namespace dischost
