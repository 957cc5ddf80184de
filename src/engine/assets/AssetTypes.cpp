/*
 * Keeps the table of asset kinds and turns bytes into named assets. A kind is looked up by its
 * recorded name for bundles, or by file suffix for built-in files, and its Load then calls the
 * decode function and words any error.
 */
#include "engine/assets/AssetTypes.h"

#include "engine/assets/BundleManifest.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"

#include <new>

namespace dischost {

std::shared_ptr<Asset> AssetType::Load(std::string_view assetName, std::string_view bytes,
                                       std::string_view bundle) const
{
    try {
        std::shared_ptr<Asset> asset = decode(bytes);
        asset->SetName(std::string(assetName));
        return asset;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base, which would otherwise take it and lose this
        // message.
        Fail("{} \"{}\": there is not enough memory to load it", name, assetName);
    } catch (const std::exception& e) {
        if (assetName.starts_with('.') && !bundle.empty())
            Fail("{} of the bundle \"{}\": {}", name, bundle, e.what());
        Fail("{} \"{}\": {}", name, assetName, e.what());
    }
}

AssetTypes::AssetTypes()
{
    Add({"text", {".txt", ".json", ".bytes", ".lua"}, [](std::string_view bytes) -> std::shared_ptr<Asset> {
             return std::make_shared<TextAsset>(std::string(bytes));
         }});
    // With no suffixes it is never found by OfFile, only by Named.
    Add({BundleManifest::kType, {}, [](std::string_view bytes) -> std::shared_ptr<Asset> {
             return std::make_shared<BundleManifest>(bytes);
         }});
}

// The pointer stays valid when more kinds are added, as a deque does not move its elements on
// push_back.
const AssetType* AssetTypes::Named(std::string_view name) const
{
    for (const AssetType& type : types_)
        if (type.name == name)
            return &type;
    return nullptr;
}

// The kind added first wins where suffixes overlap; "Notes.TXT" is matched as "notes.txt".
const AssetType* AssetTypes::OfFile(std::string_view fileName) const
{
    const std::string lower = ToLower(fileName);
    for (const AssetType& type : types_)
        for (const std::string_view suffix : type.suffixes)
            if (lower.ends_with(suffix))
                return &type;
    return nullptr;
}

} // namespace dischost
