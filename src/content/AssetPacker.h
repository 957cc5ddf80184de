#pragma once

#include "engine/render/Sprite.h"

#include <vector>

namespace dischost {

/// Assets that are handed around together, and found by name.
class AssetPacker final : public Asset {
public:
    std::vector<std::shared_ptr<Asset>> assets;

    /// The first live one of that name, or null.
    std::shared_ptr<Asset> GetAsset(std::string_view objName) const
    {
        for (const std::shared_ptr<Asset>& asset : assets)
            if (IsLive(asset) && asset->name() == objName)
                return asset;
        return nullptr;
    }

    std::shared_ptr<Sprite> GetSprite(std::string_view objName) const { return AssetCast<Sprite>(GetAsset(objName)); }
};

} // namespace dischost
