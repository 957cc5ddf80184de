/*
 * Takes addresses apart with libcurl's URL parser, judges how secure they are, and percent-encodes
 * text for them. Url::Parse brings the origin into one form, and the checks for files, https,
 * loopback and redirects read nothing else. Paths, form fields and addresses share one encoder and
 * differ in the bytes they keep.
 */
#include "engine/web/Url.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/core.h>

#include <memory>

namespace dischost {
namespace {

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

// Bytes are taken as unsigned so that those above 127 format as two hex digits: "é" in UTF-8
// becomes "%C3%A9".
template <class Test>
std::string PercentEncode(std::string_view text, Test isKept)
{
    std::string encoded;
    for (const unsigned char c : text) {
        if (isKept(c))
            encoded += static_cast<char>(c);
        else
            encoded += fmt::format("%{:02X}", c);
    }
    return encoded;
}

bool IsUnreserved(unsigned char c)
{
    const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return isLetter || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0)
{
    char* text = nullptr;
    curl_url_get(url, part, &text, flags);
    // Frees libcurl's text after the return value has been copied from it. A part that the address
    // lacks leaves null and reads as empty.
    const CurlText owner(text, curl_free);
    return text ? text : "";
}

} // namespace

std::optional<Url> Url::Parse(std::string_view address)
{
    // "%" is kept, so "a%20b" is not encoded twice, while "a b" becomes "a%20b".
    const std::string text = PercentEncode(Trim(address), [](unsigned char c) { return c > ' ' && c < 127; });
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        return std::nullopt;

    const std::string scheme = Part(url.get(), CURLUPART_SCHEME);
    std::string origin = scheme + "://";
    if (scheme == "http" || scheme == "https")
        origin += ToLower(Part(url.get(), CURLUPART_HOST)) + ":" + Part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    else if (scheme != "file")
        return std::nullopt;
    return Url{text, origin, Part(url.get(), CURLUPART_PATH)};
}

bool Url::IsLoopback() const
{
    if (IsFile())
        return false;
    std::string host = origin.substr(origin.find("://") + 3);
    // Cuts the port at the last colon, since an IPv6 host has colons of its own: "[::1]:80" leaves
    // "[::1]".
    host.erase(host.rfind(':'));
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return ntohl(v4.s_addr) >> 24 == 127;
    if (host.size() > 2 && host.front() == '[' &&
        inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return host == "localhost";
}

std::string Url::DecodedPath() const
{
    // The size is needed because "%00" decodes to a NUL, at which a C string would end.
    int size = 0;
    const CurlText decoded(curl_easy_unescape(nullptr, path.c_str(), 0, &size), curl_free);
    return decoded ? std::string(decoded.get(), static_cast<std::size_t>(size)) : std::string();
}

bool MayRedirect(const Url& from, const Url& to)
{
    if (to.IsFile())
        return false;
    return from.IsHttps() ? to.IsHttps() : !from.IsSecure() || to.IsSecure();
}

void RequireSecure(std::string_view address, std::string_view what)
{
    const std::optional<Url> url = Url::Parse(address);
    if (!url)
        Fail("{} \"{}\" is not an https, file or http address", what, address);
    if (!url->IsSecure())
        Fail("{} \"{}\" is plain http to another machine, so anyone on the way could change what it serves: use "
             "https (plain http is for 127.0.0.0/8, localhost and [::1] alone)",
             what, address);
}

std::string EncodePath(std::string_view path)
{
    return PercentEncode(path, [](unsigned char c) { return IsUnreserved(c) || c == '/'; });
}

std::string FileUrl(std::string_view path)
{
    return "file://" + EncodePath(path);
}

std::string EncodeForm(const WebFields& fields)
{
    std::string body;
    // "a b" with "c&d" gives "a%20b=c%26d". Each pair adds at least "=", so an empty body marks
    // the first.
    for (const auto& [name, value] : fields)
        body +=
            (body.empty() ? "" : "&") + PercentEncode(name, IsUnreserved) + "=" + PercentEncode(value, IsUnreserved);
    return body;
}

} // namespace dischost
