#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dischost {

/// An address that a web request can go to: http, https or file.
struct Url {
    std::string text;   ///< all of it, with blanks and bytes beyond ASCII percent-encoded
    std::string origin; ///< scheme, host and port, as in "https://example.com:443"; "file://" for a file
    std::string path;   ///< from the slash after the host up to the query

    /// Nothing for any other kind of address, and for a malformed one.
    static std::optional<Url> Parse(std::string_view address);

    bool IsFile() const { return origin == "file://"; }
    bool IsHttps() const { return origin.starts_with("https://"); }
    /// http or https to this machine: 127.0.0.0/8, localhost or [::1].
    bool IsLoopback() const;
    /// Whether nobody on the way can change what it answers: it is https, a file, or on this machine.
    bool IsSecure() const { return IsHttps() || IsFile() || IsLoopback(); }
    /// `path` without its percent-encoding.
    std::string DecodedPath() const;
};

/// Whether a redirect from `from` may go to `to`: never to a file, and never to an address less secure, so that https
/// leads only to https, and http on this machine only to https or this machine.
bool MayRedirect(const Url& from, const Url& to);

/// Throws unless nobody on the way to `address` can change what it answers, for a source of what will run unchecked.
/// The error names it as `what`, and says why.
void RequireSecure(std::string_view address, std::string_view what);

/// `path` as it is written in an address: all but its letters, digits, "-._~" and slashes are percent-encoded.
std::string EncodePath(std::string_view path);

/// The "file://" address of an absolute path.
std::string FileUrl(std::string_view path);

/// Named values, in order: the fields of a form, or headers.
using WebFields = std::vector<std::pair<std::string, std::string>>;

/// The body of a form of the type `kFormContentType`.
std::string EncodeForm(const WebFields& fields);
inline constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

} // namespace dischost
