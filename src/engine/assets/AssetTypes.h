#pragma once

#include "engine/assets/Asset.h"

#include <deque>
#include <string_view>
#include <vector>

namespace dischost {

/// How one kind of file becomes an asset.
struct AssetType {
    std::string_view name;                  ///< as bundles record it
    std::vector<std::string_view> suffixes; ///< of its source files, lower-case and with the dot
    /// Throws when the bytes are no such asset.
    std::shared_ptr<Asset> (*decode)(std::string_view bytes);
    /// Whether its files are JSON, in which the packer looks for references.
    bool isJson = false;

    /// Decodes the asset and names it. Errors name it too, or its bundle when the packer made it for the whole
    /// bundle, as an atlas's sheet, with a name that no source file can have.
    std::shared_ptr<Asset> Load(std::string_view assetName, std::string_view bytes, std::string_view bundle = {}) const;
};

/// Every known kind: `Global<AssetTypes>()`. "text" and "manifest" are built in; each library adds its own.
class AssetTypes {
public:
    AssetTypes();

    void Add(AssetType type) { types_.push_back(std::move(type)); }

    /// These two give null for an unknown one.
    const AssetType* Named(std::string_view name) const;
    const AssetType* OfFile(std::string_view fileName) const;

private:
    std::deque<AssetType> types_;
};

} // namespace dischost
