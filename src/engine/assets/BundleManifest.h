#pragma once

#include "engine/assets/Asset.h"

#include <map>
#include <string_view>
#include <vector>

namespace dischost {

/// Which bundles each bundle needs: a JSON object from bundle names to lists of them.
class BundleManifest final : public Asset {
public:
    static constexpr std::string_view kType = "manifest";
    /// Where the content keeps its manifest.
    static constexpr std::string_view kBundleFile = "AssetBundle";
    static constexpr std::string_view kAssetName = "AssetBundleManifest";

    /// Throws when `text` has another form.
    explicit BundleManifest(std::string_view text);

    /// All that `bundle`, in any letter case, needs directly or through others, each after what it needs itself.
    /// None for an unknown bundle.
    std::vector<std::string> DependenciesOf(std::string_view bundle) const;

private:
    std::map<std::string, std::vector<std::string>> dependencies_;
};

} // namespace dischost
