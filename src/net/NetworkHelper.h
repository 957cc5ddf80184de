#pragma once

#include <string>

namespace dischost {

/// Tells address literals from host names.
class NetworkHelper {
public:
    /// Whether four dotted groups of one to three digits stand anywhere in the text. Their values are not checked.
    static bool IsIpV4AddressValid(const std::string& address);
    /// Whether all of the text is an IPv6 address. It may be in brackets, and may have a zone after "%".
    static bool IsIpV6AddressValid(const std::string& address);
    static bool IsHostIsAnIPAddress(const std::string& url)
    {
        return IsIpV4AddressValid(url) || IsIpV6AddressValid(url);
    }
};

} // namespace dischost
