#pragma once

#include "engine/base/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace dischost {

/// How one asset names another in JSON:
///
///     {"asset": "tree"}            the asset "tree" of the bundle "tree"
///     {"asset": "icons/coin"}      the asset "coin" of the bundle "icons"
///     {"builtin": "Shaders/Lit"}   a built-in resource
struct AssetReference {
    std::string path;
    bool isBuiltin = false;

    /// Nothing when `json` has another form.
    static std::optional<AssetReference> From(const Json& json);

    /// Every reference anywhere in `json`, each once.
    static std::vector<AssetReference> AllIn(const Json& json);

    /// Lower-case, as bundle names are.
    std::string bundle() const;
    std::string asset() const;

    auto operator<=>(const AssetReference&) const = default;
};

} // namespace dischost
