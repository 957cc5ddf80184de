#include "net/NetworkHelper.h"

#include <arpa/inet.h>

#include <regex>

namespace dischost {

bool NetworkHelper::IsIpV4AddressValid(const std::string& address)
{
    static const std::regex dottedQuad(R"(\b(?:\d{1,3}\.){3}\d{1,3}\b)");
    return std::regex_search(address, dottedQuad);
}

bool NetworkHelper::IsIpV6AddressValid(const std::string& address)
{
    const bool inBrackets = address.starts_with('[') && address.ends_with(']');
    const std::string bare = inBrackets ? address.substr(1, address.size() - 2) : address;
    in6_addr parsed;
    return bare.find('\0') == bare.npos && inet_pton(AF_INET6, bare.substr(0, bare.find('%')).c_str(), &parsed) == 1;
}

} // namespace dischost
