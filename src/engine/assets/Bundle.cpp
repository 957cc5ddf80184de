/*
 * Opens bundles, mounts them in the AssetLibrary and decodes their assets on demand. Every way of
 * opening ends in From(BundleFile), which makes one slot per index entry; Load fills a slot with
 * an asset or a lasting error, ReleaseUnused empties it again, and Unload drops them all.
 */
#include "engine/assets/Bundle.h"

#include "engine/assets/AssetTypes.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Text.h"

#include <utility>

namespace dischost {

std::shared_ptr<Bundle> Bundle::Open(const std::string& path)
{
    return From(BundleReader::Read(path));
}

std::shared_ptr<Bundle> Bundle::FromBytes(std::string_view bytes, std::string_view source)
{
    return From(BundleReader(std::string(bytes), std::string(source)));
}

std::shared_ptr<Bundle> Bundle::From(BundleReader reader)
{
    // These entries come without bytes; Load unpacks them through the reader, which is therefore
    // handed over to the bundle.
    auto bundle = From(BundleFile{reader.name(), reader.entries()});
    bundle->reader_ = std::move(reader);
    return bundle;
}

std::shared_ptr<Bundle> Bundle::From(BundleFile file)
{
    auto bundle = std::make_shared<Bundle>();
    bundle->SetName(ToLower(file.name));
    for (BundleFile::Entry& entry : file.entries) {
        // Of names that differ only in case the first keeps the key, as emplace does not
        // overwrite. The later one still takes a slot, because slot numbers must match the
        // reader's entry numbers in Unpack.
        bundle->slotOfLowerName_.emplace(ToLower(entry.name), bundle->slots_.size());
        bundle->slots_.push_back({std::move(entry)});
    }
    Global<AssetLibrary>().Mount(*bundle);
    return bundle;
}

std::vector<std::string> Bundle::assetNames() const
{
    std::vector<std::string> names;
    for (const Slot& slot : slots_)
        names.push_back(slot.entry.name);
    return names;
}

std::shared_ptr<Asset> Bundle::Load(std::string_view assetName)
{
    const auto found = slotOfLowerName_.find(ToLower(assetName));
    if (found == slotOfLowerName_.end())
        return nullptr;
    Slot& slot = slots_[found->second];
    if (IsLive(slot.asset))
        return slot.asset;
    // Each throw copies the stored failure, and the copies share its flag, so Report is true for
    // just one of them.
    if (slot.error)
        throw *slot.error;

    std::shared_ptr<Asset> asset;
    try {
        const AssetType* type = Global<AssetTypes>().Named(slot.entry.type);
        if (!type)
            Fail("\"{}\" in the bundle \"{}\" is of the unknown type \"{}\"", slot.entry.name, name(), slot.entry.type);
        if (!reader_) {
            asset = type->Load(slot.entry.name, slot.entry.bytes, name());
        } else {
            std::string bytes;
            try {
                bytes = reader_->Unpack(found->second);
            } catch (const std::exception& e) {
                // The reader's error gives the source and not the asset, so type and name are
                // added here, as type->Load does for its own.
                Fail("{} \"{}\": {}", slot.entry.type, slot.entry.name, e.what());
            }
            asset = type->Load(slot.entry.name, bytes, name());
        }
    } catch (const std::exception& e) {
        slot.error.emplace(e.what());
        throw *slot.error;
    }
    // Where references lead back to this asset it has been loaded meanwhile, and others hold that one.
    if (!IsLive(slot.asset))
        slot.asset = std::move(asset);
    return slot.asset;
}

bool Bundle::ReleaseUnused()
{
    bool released = false;
    for (Slot& slot : slots_) {
        // A count of 1 means that the slot alone holds it; an empty slot counts 0 and is skipped.
        if (slot.asset.use_count() == 1) {
            slot.asset.reset();
            released = true;
        }
    }
    return released;
}

void Bundle::Unload(bool withAssets)
{
    // The qualified name bypasses this class's override, which would call Unload again without
    // end.
    AssetSource::DestroyNow();
    slotOfLowerName_.clear();
    reader_.reset();
    // The slots are moved out first, so slots_ is already empty while the assets are destroyed.
    for (const Slot& slot : std::exchange(slots_, {}))
        if (withAssets && slot.asset)
            slot.asset->DestroyNow();
}

} // namespace dischost
