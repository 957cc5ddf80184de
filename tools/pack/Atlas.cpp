/*
 * Turns the loose textures of a bundle into one sheet with a sprite for each. MergeIntoSheet()
 * decodes the textures, takes the sprite file that belongs to each out of the bundle through
 * TakeSettings(), arranges the pictures and adds the finished sprites and the sheet. `names`,
 * `pictures`, `sprites` and `places` run in parallel, with one index per texture.
 */
#include "pack/Atlas.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/render/AtlasSheet.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace dischost::pack {
namespace {

using Entry = BundleFile::Entry;

/// No source file can have this name, since hidden ones are left out.
const std::string kSheetName = ".sheet";

std::string PathOf(const Entry& entry, const std::string& folder)
{
    return fmt::format("{}/{}", folder, LastPathPart(entry.file));
}

/// Puts `path` before the error of `action`.
template <class Action>
auto Naming(const std::string& path, Action action)
{
    try {
        return action();
    } catch (const std::exception& e) {
        Fail("{}: {}", path, e.what());
    }
}

/// Takes the sprite file of that name out of the bundle.
Json TakeSettings(BundleFile& bundle, const std::string& name, const std::string& folder)
{
    // Names match without regard to letter case. A texture without a sprite file gets an empty
    // object, to which the caller adds only the texture and the rectangle.
    const auto found = std::ranges::find_if(
        bundle.entries, [&](const Entry& e) { return e.type == "sprite" && ToLower(e.name) == ToLower(name); });
    if (found == bundle.entries.end())
        return Json::object();
    Json settings = ParseJson(found->bytes, found->file);
    if (!settings.is_object())
        Fail("{} is not a JSON object", PathOf(*found, folder));
    // Erasing invalidates `found`, so everything that reads the entry comes before.
    bundle.entries.erase(found);
    return settings;
}

} // namespace

void MergeIntoSheet(BundleFile& bundle, const std::string& folder)
{
    const auto isTexture = [](const Entry& entry) { return entry.type == "texture"; };
    std::vector<std::string> names;
    std::vector<Bitmap> pictures;
    for (const Entry& entry : bundle.entries) {
        if (isTexture(entry)) {
            names.push_back(entry.name);
            pictures.push_back(Naming(PathOf(entry, folder), [&] { return Bitmap::Decode(entry.bytes); }));
        }
    }
    std::erase_if(bundle.entries, isTexture);
    std::vector<Json> sprites;
    for (const std::string& name : names)
        sprites.push_back(TakeSettings(bundle, name, folder));
    // Each texture has taken its sprite file by now, so one that is left belongs to no picture.
    // The check has to run before the loop below adds new entries of the same type, and before the
    // return, so that a bundle with sprite files but no textures fails too.
    if (const auto left = std::ranges::find(bundle.entries, "sprite", &Entry::type); left != bundle.entries.end())
        Fail("{} has no picture of its own beside it", PathOf(*left, folder));
    if (pictures.empty())
        return;

    const auto [sheet, places] = Naming(folder, [&] { return AtlasSheet::Arrange(pictures); });
    for (std::size_t i = 0; i < names.size(); ++i) {
        // These two replace whatever the sprite file said; its other settings are kept.
        sprites[i]["texture"] = {{"asset", bundle.name + "/" + kSheetName}};
        sprites[i]["rect"] = {places[i].x, places[i].y, places[i].width, places[i].height};
        bundle.entries.push_back({names[i], "sprite", "assets/" + names[i] + ".sprite", sprites[i].dump()});
    }
    bundle.entries.push_back({kSheetName, std::string(AtlasSheet::kTypeName), "sheet.png", sheet.EncodePng()});
}

} // namespace dischost::pack
