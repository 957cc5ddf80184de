/*
 * Keeps the dependency lists as the JSON gives them, following none further; only the query is
 * lowered, so keys match when the file spells them in lower case.
 */
#include "engine/assets/BundleManifest.h"

#include "engine/assets/Fields.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace dischost {

BundleManifest::BundleManifest(std::string_view text)
{
    References none;
    ReadField(ParseJson(text, "JSON"), dependencies_, none);
}

std::vector<std::string> BundleManifest::DependenciesOf(std::string_view bundle) const
{
    const auto found = dependencies_.find(ToLower(bundle));
    return found == dependencies_.end() ? std::vector<std::string>() : found->second;
}

} // namespace dischost
