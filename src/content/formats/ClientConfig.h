#pragma once

#include "engine/base/Json.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dischost {

/// The configuration text "ClientConfig": a list of content roots for each kind of server. The packer reads it with
/// the same rules as the host, so that what it takes is what the host takes.
struct ClientConfig {
    static constexpr std::array<const char*, 3> kRootLists = {"hotfixURL", "hotfixURL_dev", "hotfixURL_test"};

    /// The roots of `list`, none where `config` lacks it. Throws, naming the list, for a text that is no JSON object,
    /// a list that is not one of addresses, and a root that anyone on the way could change (see `RequireSecure`).
    static std::vector<std::string> Roots(const Json& config, std::string_view list);
};

} // namespace dischost
