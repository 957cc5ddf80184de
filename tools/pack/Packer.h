#pragma once

#include <string>
#include <vector>

namespace dischost {

struct PackOptions {
    std::string source;
    std::string out;
    /// Such as "1.0.0".
    std::string version;
    /// The content roots for a source without a "ClientConfig". None means `out`/server.
    std::vector<std::string> roots;
    /// For a new package; empty leaves the host's identifier in its place.
    std::string productName;
};

struct PackResult {
    /// Whether it added a hop to the server rather than write a package.
    bool isHop = false;
    /// The bundles of the package or of the hop, without those of the stages.
    int bundleCount = 0;
};

/// Packs a source folder as docs/content.md describes, with the registered asset types and the key of the global
/// `Settings`. Content that it refuses throws an error that names the file, before anything is written.
PackResult Pack(const PackOptions& options);

} // namespace dischost
