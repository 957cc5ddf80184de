#pragma once

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/BundleFile.h"

#include <optional>

namespace dischost {

/// An open bundle, named as its index says. References find its assets for as long as it is held and not unloaded.
/// It keeps its archive in memory and no file open, so its file can be replaced meanwhile; each asset is unpacked
/// when it is first loaded. See also BundleLoad.
class Bundle final : public AssetSource {
public:
    /// These two throw an error that names the file, or `source`, when it is missing or damaged anywhere.
    static std::shared_ptr<Bundle> Open(const std::string& path);
    static std::shared_ptr<Bundle> FromBytes(std::string_view bytes, std::string_view source);
    static std::shared_ptr<Bundle> From(BundleReader reader);
    static std::shared_ptr<Bundle> From(BundleFile file);

    /// Where it was read from, or empty.
    std::string_view file() const override { return reader_ ? std::string_view(reader_->source()) : ""; }

    /// In the order of the index.
    std::vector<std::string> assetNames() const;

    std::shared_ptr<Asset> Load(std::string_view assetName) override;

    /// Null also when the asset is no `T`.
    template <class T>
    std::shared_ptr<T> Load(std::string_view assetName)
    {
        return AssetCast<T>(Load(assetName));
    }

    /// Every asset that is a `T`, such as the sprites of an atlas.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll()
    {
        std::vector<std::shared_ptr<T>> assets;
        for (const std::string& assetName : assetNames())
            if (auto asset = Load<T>(assetName))
                assets.push_back(std::move(asset));
        return assets;
    }

    bool ReleaseUnused() override;

    /// Destroys the bundle, which holds nothing from then on. The assets loaded from it are destroyed too, or stay.
    void Unload(bool withAssets);
    void DestroyNow() override { Unload(false); }

private:
    struct Slot {
        BundleFile::Entry entry; ///< its bytes too, unless the reader has them
        std::shared_ptr<Asset> asset;
        /// Why it could not be decoded, which stays so: it is not decoded again at every reference.
        std::optional<AssetFailure> error;
    };

    std::optional<BundleReader> reader_;
    std::vector<Slot> slots_;
    std::map<std::string, std::size_t> slotOfLowerName_;
};

} // namespace dischost
