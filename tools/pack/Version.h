#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace dischost::pack {

struct Version {
    int major = 0;
    int minor = 0;
    int patch = 0;

    /// Throws unless `text` is written just as `Format` would write it, since the host finds its hop by exact text.
    static Version Parse(std::string_view text);
    std::string Format() const;

    /// Whether hops can lead from one to the other.
    bool SharesLineWith(Version other) const { return major == other.major && minor == other.minor; }
    auto operator<=>(const Version&) const = default;
};

} // namespace dischost::pack
