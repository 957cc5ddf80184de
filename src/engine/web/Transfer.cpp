/*
 * Carries one request through libcurl as a chain of exchanges, each with its own easy handle.
 * Start and FollowRedirect both lead to BeginExchange, whose callbacks take in bytes and note
 * activity; OnExchangeEnded then follows a redirect or ends in Finish, where failures and timeouts
 * arrive too. The exchanges run on the thread that drives the multi handle. Other threads share
 * the atomics and callbackMutex_ with it, and may read response_ once done_ is set.
 */
#include "engine/web/Transfer.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"

#include <sys/stat.h>

#include <algorithm>

namespace dischost {
namespace {

constexpr int kMaxRedirects = 20;
constexpr long kBufferSize = 256 * 1024;
// Caps what an announced length may reserve in advance, at 67,108,864 bytes; a longer body still
// grows as it arrives.
constexpr curl_off_t kMaxReservation = 64 << 20;

Transfer::Time Now()
{
    return std::chrono::steady_clock::now();
}

double SecondsSince(Transfer::Time time)
{
    return std::chrono::duration<double>(Now() - time).count();
}

bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

/// libcurl reads a folder as an empty file, and would wait on a pipe with every other transfer behind it.
bool IsRegularFile(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string OnOneLine(std::string text)
{
    // "a\r\nb" becomes "a  b", so a value cannot start a header line of its own. A NUL goes too,
    // because curl_slist_append reads a C string and would stop there.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return std::string(Trim(text));
}

/// libcurl's detailed messages quote ports and byte counts, in which callers would find a "404".
std::string ErrorText(CURLcode result, int status)
{
    // The status comes first because libcurl, as set up here, reports CURLE_OK for an exchange
    // that was answered with 404.
    if (status >= 400)
        return fmt::format("HTTP status {}", status);
    switch (result) {
    case CURLE_OK: return "";
    case CURLE_COULDNT_RESOLVE_HOST: return "Cannot resolve destination host";
    case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
    case CURLE_FILE_COULDNT_READ_FILE: return "Cannot read the file";
    default: return curl_easy_strerror(result);
    }
}

} // namespace

Transfer::Transfer(WebOptions options) : options_(std::move(options)), started_(Now()) {}

void Transfer::Start(CURLM* multi, CURLSH* sessions)
{
    multi_ = multi;
    sessions_ = sessions;
    const std::optional<Url> url = Url::Parse(options_.url);
    if (!url)
        return Finish("Malformed URL");
    if (url->IsFile() && !IsRegularFile(url->DecodedPath()))
        return Finish(ErrorText(CURLE_FILE_COULDNT_READ_FILE, 0));
    url_ = *url;
    BeginExchange();
}

void Transfer::BeginExchange()
{
    easy_.reset(curl_easy_init());
    // The stall clock starts anew with each exchange, while started_ stays, so that the overall
    // timeout spans the whole chain of redirects.
    lastActive_ = Now();
    // curl_easy_setopt is variadic and converts nothing, so each value must already have the type
    // its option expects: hence 1L, and callbacks held as function pointers rather than lambdas.
    const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(easy_.get(), option, value); };
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_URL, url_.text.c_str());
    set(CURLOPT_USERAGENT, "dischost");
    set(CURLOPT_BUFFERSIZE, kBufferSize);
    set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise ending a transfer waits for its name lookup.
    set(CURLOPT_QUICK_EXIT, 1L);
    if (sessions_)
        set(CURLOPT_SHARE, sessions_);
    // libcurl does not copy the body, so options_.body must stay untouched until the handle is
    // gone. The explicit size lets it hold NUL bytes.
    if (options_.body) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options_.body->size()));
        set(CURLOPT_POSTFIELDS, options_.body->data());
    }
    SetHeaders();

    // A result other than the size makes libcurl end the exchange with a write error;
    // OnExchangeEnded then prefers the reason in receiveError_.
    const curl_write_callback onBody = [](char* bytes, std::size_t, std::size_t size, void* self) {
        return static_cast<Transfer*>(self)->Receive({bytes, size}) ? size : std::size_t{CURL_WRITEFUNC_ERROR};
    };
    const curl_write_callback onHeader = [](char*, std::size_t, std::size_t size, void* self) {
        static_cast<Transfer*>(self)->lastActive_ = Now();
        return size;
    };
    const curl_xferinfo_callback onProgress = [](void* self, curl_off_t expected, curl_off_t received, curl_off_t,
                                                 curl_off_t sent) {
        static_cast<Transfer*>(self)->NoteProgress(expected, received, sent);
        return 0;
    };
    set(CURLOPT_WRITEFUNCTION, onBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, onHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_XFERINFOFUNCTION, onProgress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_NOPROGRESS, 0L);

    if (curl_multi_add_handle(multi_, easy_.get()) != CURLM_OK)
        Finish(ErrorText(CURLE_FAILED_INIT, 0));
}

void Transfer::SetHeaders()
{
    // A name with a colon and no value takes out a header of libcurl's own; with a semicolon it sends an empty one.
    curl_slist* lines = curl_slist_append(nullptr, "Expect:");
    // "X-A" with "1" gives "X-A: 1", and with an empty value "X-A;".
    const auto add = [&](const std::string& name, const std::string& value) {
        const std::string text = OnOneLine(value);
        lines = curl_slist_append(lines, (OnOneLine(name) + (text.empty() ? ";" : ": " + text)).c_str());
    };
    for (const auto& [name, value] : options_.headers)
        add(name, value);
    if (options_.body)
        add("Content-Type", options_.contentType);
    // libcurl only points to the list, so headers_ keeps it for as long as the handle may use it.
    headers_.reset(lines);
    curl_easy_setopt(easy_.get(), CURLOPT_HTTPHEADER, lines);
}

bool Transfer::Receive(std::string_view bytes)
{
    // Cancelling sets the flag first and takes this lock second: a callback under way finishes
    // before the wait returns, and a later one sees the flag here.
    const std::lock_guard lock(callbackMutex_);
    if (cancelled_)
        return false;
    // Bodies of redirects and errors never reach onData. A file has status 0 and does.
    if (options_.onData && CurrentStatus() < 300) {
        if (!Log::Failures([&] { options_.onData(bytes); }))
            receiveError_ = "Cannot store the received data";
    } else if (bytes.size() > options_.maxBodySize - response_.body.size()) {
        // The limit is checked by subtraction, which cannot wrap since the body never exceeds it:
        // with 90 of 100 bytes held, 10 more pass and 11 fail.
        receiveError_ = "The answer is too large";
    } else {
        // An unknown length is reported as -1 and clamped to 0, which reserves nothing.
        if (response_.body.empty()) {
            curl_off_t expected = 0;
            curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
            response_.body.reserve(static_cast<std::size_t>(std::clamp<curl_off_t>(expected, 0, kMaxReservation)));
        }
        response_.body += bytes;
    }
    lastActive_ = Now();
    return receiveError_.empty();
}

void Transfer::NoteProgress(curl_off_t expected, curl_off_t received, curl_off_t sent)
{
    // libcurl also calls this when nothing has moved, so only a changed count is activity.
    // Received bytes are noted in Receive.
    if (std::exchange(sent_, sent) != sent)
        lastActive_ = Now();
    if (expected > 0 && !IsRedirect(CurrentStatus()))
        progress_ = std::min(1.0f, static_cast<float>(received) / static_cast<float>(expected));
}

int Transfer::CurrentStatus() const
{
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

void Transfer::OnExchangeEnded(CURLcode result)
{
    response_.status = CurrentStatus();
    // The text belongs to the handle. Passing it on as a std::string copies it, so it survives
    // EndExchange. A redirect without a location ends the request with its status and no error.
    const char* location = nullptr;
    curl_easy_getinfo(easy_.get(), CURLINFO_REDIRECT_URL, &location);
    if (result == CURLE_OK && IsRedirect(response_.status) && location)
        FollowRedirect(location);
    else
        Finish(receiveError_.empty() || response_.status >= 400 ? ErrorText(result, response_.status) : receiveError_);
}

void Transfer::FollowRedirect(const std::string& location)
{
    const std::optional<Url> next = Url::Parse(location);
    if (!next || next->IsFile())
        return Finish("Redirected to an address that is not http or https");
    if (!MayRedirect(url_, *next))
        return Finish("Redirected to a less secure address");
    // The twentieth redirect is still followed; the twenty-first fails.
    if (++redirects_ > kMaxRedirects)
        return Finish("Too many redirects");

    // The handle goes first, as it still points into the body that may be dropped below.
    EndExchange();
    if (next->origin != url_.origin)
        options_.headers.clear();
    // 307 and 308 repeat the POST; after the others the next exchange is a GET without a body.
    if (response_.status != 307 && response_.status != 308)
        options_.body.reset();
    url_ = *next;
    response_ = {};
    BeginExchange();
}

double Transfer::Supervise()
{
    // With a stall limit of 60 and 45 seconds of silence, 15 are left; a timeout of 50 that began
    // 40 seconds ago lowers that to 10.
    double left = options_.stallTimeout - SecondsSince(lastActive_);
    if (options_.timeout > 0)
        left = std::min(left, options_.timeout - SecondsSince(started_));
    if (cancelled_)
        Abort();
    else if (left <= 0)
        Finish("Request timeout");
    return left;
}

void Transfer::Abort()
{
    // Sets the flag that makes Finish skip onDone.
    Cancel();
    Finish("Request aborted");
}

void Transfer::EndExchange()
{
    // There is no handle yet when Start rejects the address. Otherwise it must leave the multi
    // handle before it is cleaned up.
    if (easy_)
        curl_multi_remove_handle(multi_, easy_.get());
    easy_.reset();
}

void Transfer::Finish(std::string error)
{
    EndExchange();
    response_.error = std::move(error);
    const std::lock_guard lock(callbackMutex_);
    if (options_.onDone && !cancelled_)
        Log::Failures([this] { options_.onDone(response_); });
    // A callback may own its own request.
    options_ = {};
    // Set last, since other threads read response_ without a lock as soon as they see it.
    done_ = true;
}

} // namespace dischost
