#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dischost {

/// What a bundle file holds, as plain bytes. The file is a ZIP archive of "index.json" and the files that it lists.
struct BundleFile {
    struct Entry {
        std::string name;
        std::string type; ///< the name of an asset type
        std::string file; ///< its path in the archive
        std::string bytes;

        bool operator==(const Entry&) const = default;
    };

    /// What references call the bundle, whatever its file is called.
    std::string name;
    std::vector<Entry> entries;

    /// Unpacks and checks every entry, so that damage shows here and not on first use. Throws an error that names
    /// `source`. Any thread may call it.
    static BundleFile Parse(std::string_view archive, std::string_view source);

    /// The same content always gives the same bytes.
    std::string Format() const;

    bool operator==(const BundleFile&) const = default;
};

} // namespace dischost
