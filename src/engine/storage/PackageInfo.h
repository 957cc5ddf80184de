#pragma once

#include <string>
#include <string_view>

namespace dischost {

/// What a package says of itself. The packer writes it, and the host reads it at launch.
struct PackageInfo {
    static constexpr std::string_view kFileName = "package.json";

    /// Three numbers with dots between them.
    std::string version;
    /// Differs whenever the version or the packaged content does.
    std::string buildId;
    /// What players call the application; empty where the package does not say.
    std::string productName;

    /// Throws an error that names the file when it is missing or wrong.
    static PackageInfo Read(const std::string& packageFolder);

    /// The text of the file.
    std::string Format() const;
};

} // namespace dischost
