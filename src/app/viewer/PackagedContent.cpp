/*
 * Finds packaged bundles on disk and keeps them open in bundles_. Load tries built-in resources
 * first, then goes through Open, which opens dependencies before the bundle itself; both rely on
 * OpenFile for the lookup.
 */
#include "app/viewer/PackagedContent.h"

#include "engine/assets/BundleManifest.h"
#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/base/Text.h"
#include "engine/storage/Files.h"

namespace dischost {

std::string PackagedContent::Folder()
{
    return Global<Application>().packageFolder + "/Android/AssetBundle";
}

std::shared_ptr<Bundle> PackagedContent::Open(std::string_view name)
{
    // Without a readable manifest the dependencies are skipped, and the requested bundle is still
    // tried.
    if (const auto bundle = OpenFile(std::string(BundleManifest::kBundleFile)))
        if (const auto manifest = bundle->Load<BundleManifest>(BundleManifest::kAssetName))
            for (const std::string& dependency : manifest->DependenciesOf(name))
                OpenFile(dependency);
    return OpenFile(ToLower(name));
}

std::shared_ptr<Asset> PackagedContent::Load(std::string_view path)
{
    if (auto builtin = Global<AssetLibrary>().Builtin(path))
        return builtin;
    const std::shared_ptr<Bundle> bundle = Open(LastPathPart(path));
    return bundle ? bundle->Load(LastPathPart(path)) : nullptr;
}

std::shared_ptr<Bundle> PackagedContent::OpenFile(const std::string& name)
{
    const std::string path = Folder() + "/" + name;
    // Checked before the map is touched, so unknown names leave no entry behind.
    if (!Files::IsPlainName(name) || !Files::IsFile(path))
        return nullptr;
    // A new name starts as a null slot. If Bundle::Open throws, the slot stays null and the next
    // call tries again.
    std::shared_ptr<Bundle>& bundle = bundles_[name];
    if (!bundle)
        bundle = Bundle::Open(path);
    return bundle;
}

} // namespace dischost
