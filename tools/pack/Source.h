#pragma once

#include "engine/assets/AssetReference.h"
#include "engine/assets/BundleFile.h"

#include <map>

namespace dischost::pack {

inline constexpr std::string_view kScriptBundleSuffix = ".luabundle";

struct SourceBundle {
    /// The file or folder that it is made from.
    std::string origin;
    /// Its name in the letter case of the source.
    std::string title;
    BundleFile file;
    /// Each with the file that it stands in.
    std::map<AssetReference, std::string> references;
};

/// By lower-case name.
using BundleSet = std::map<std::string, SourceBundle>;

/// A source folder, read and checked file by file.
struct Source {
    BundleSet main;
    /// `stages[0]` is stage 1.
    std::vector<BundleSet> stages;

    /// `roots` go into the "ClientConfig" of a source that has none.
    static Source Read(const std::string& folder, const std::vector<std::string>& roots);
};

} // namespace dischost::pack
