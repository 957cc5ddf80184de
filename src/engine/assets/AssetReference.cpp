/*
 * Recognises references in JSON and splits their paths into the bundle and asset names by which
 * AssetLibrary looks them up.
 */
#include "engine/assets/AssetReference.h"

#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

#include <set>

namespace dischost {
namespace {

// A reference is not searched further; other objects and arrays are walked to any depth, and the
// set drops duplicates.
void Collect(const Json& json, std::set<AssetReference>& found)
{
    if (auto reference = AssetReference::From(json))
        found.insert(std::move(*reference));
    else if (json.is_structured())
        for (const Json& member : json)
            Collect(member, found);
}

} // namespace

std::optional<AssetReference> AssetReference::From(const Json& json)
{
    // The size is checked first, so that front() has a member to give.
    if (!json.is_object() || json.size() != 1 || !json.front().is_string())
        return std::nullopt;
    const std::string& key = json.begin().key();
    if (key != "asset" && key != "builtin")
        return std::nullopt;
    return AssetReference{json.front().get<std::string>(), key == "builtin"};
}

std::vector<AssetReference> AssetReference::AllIn(const Json& json)
{
    std::set<AssetReference> found;
    Collect(json, found);
    return {found.begin(), found.end()};
}

std::string AssetReference::bundle() const
{
    // Without a slash find gives npos and the whole path is the bundle: "Tree" gives "tree",
    // "Icons/coin" gives "icons".
    return ToLower(path.substr(0, path.find('/')));
}

std::string AssetReference::asset() const
{
    return std::string(LastPathPart(path));
}

} // namespace dischost
