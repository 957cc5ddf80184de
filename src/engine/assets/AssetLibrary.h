#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReference.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

namespace dischost {

/// Why an asset cannot be loaded, the same each time that it is asked for. Where a failure is reported and the
/// rest goes on, it is reported once, however often the asset is used.
class AssetFailure : public std::runtime_error {
public:
    explicit AssetFailure(const std::string& what) : std::runtime_error(what) {}

    /// True the first time only.
    bool Report() const { return !std::exchange(*reported_, true); }

private:
    std::shared_ptr<bool> reported_ = std::make_shared<bool>(false);
};

/// Something that holds assets, such as a bundle. References find it by its lower-case name, until it is destroyed.
class AssetSource : public Object {
public:
    /// The asset of that name in any letter case, the same one each time; null when there is none. Throws when it is
    /// damaged, an `AssetFailure` where it alone is.
    virtual std::shared_ptr<Asset> Load(std::string_view assetName) = 0;

    /// Forgets the loaded assets that nobody else holds. False if there were none.
    virtual bool ReleaseUnused() = 0;

    /// The file that it was read from, or empty.
    virtual std::string_view file() const { return {}; }
};

/// Where references to assets lead: `Global<AssetLibrary>()`.
class AssetLibrary {
public:
    /// The library does not keep `source` alive. Of two with one name, the later is asked.
    void Mount(AssetSource& source);

    /// Null when its bundle is not open or lacks it. Throws when it is damaged or needs itself to load.
    std::shared_ptr<Asset> Find(const AssetReference& reference);

    /// Why Find gives null for it: the bundle is not open, lacks the asset, or is open under another name.
    std::string WhyAbsent(const AssetReference& reference) const;

    /// A file of resources/ by its path without the suffix, or null. Loaded once.
    std::shared_ptr<Asset> Builtin(std::string_view path);

    template <class T>
    std::shared_ptr<T> Builtin(std::string_view path)
    {
        return AssetCast<T>(Builtin(path));
    }

    /// Serves `asset` as if it were the file of resources/ at `path`.
    void AddBuiltin(std::string path, std::shared_ptr<Asset> asset) { builtins_[std::move(path)] = std::move(asset); }

    /// Lets go of every asset of the mounted sources that nothing refers to any more.
    void ReleaseUnused();

private:
    std::vector<Handle<AssetSource>> sources_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> builtins_;
    std::set<AssetReference> loading_;
};

} // namespace dischost
