#pragma once

#include "content/HotfixVersion.h"

#include <map>

namespace dischost {

/// The server's "version.txt".
struct VersionFile {
    HotfixVersion forcever;
    HotfixVersion hotver;
    /// The jump chain: from a version, in its exact spelling, to the next.
    std::map<std::string, std::string> jumpver;

    /// Letter case does not count. Throws when `text` is not JSON, lacks a member or holds a bad version.
    static VersionFile Parse(std::string_view text);

    /// The hop that follows `version`, or nothing. Throws when that is no higher version, or unfit for an address.
    std::optional<std::string> HopAfter(const std::string& version) const;
};

} // namespace dischost
