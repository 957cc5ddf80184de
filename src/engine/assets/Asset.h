#pragma once

#include "engine/base/Object.h"

#include <typeinfo>

namespace dischost {

/// Loaded or generated content, shared by whoever uses it. Unloading its bundle can destroy it under them:
/// `IsLive` tells.
class Asset : public Object {
public:
    /// A copy that can be changed without changing this one. By default the asset itself, as fits one that cannot
    /// be changed.
    virtual std::shared_ptr<Asset> Clone() { return Share(*this); }

    /// This asset seen as another type, such as an image as a sprite; or null.
    virtual std::shared_ptr<Asset> ViewAs(const std::type_info&) { return nullptr; }
};

/// `asset` as a `T`, or null when it is absent or no such thing.
template <class T>
std::shared_ptr<T> AssetCast(const std::shared_ptr<Asset>& asset)
{
    if (!asset)
        return nullptr;
    auto direct = std::dynamic_pointer_cast<T>(asset);
    return direct ? direct : std::dynamic_pointer_cast<T>(asset->ViewAs(typeid(T)));
}

template <class T>
bool IsLive(const std::shared_ptr<T>& asset)
{
    return asset && !asset->IsDestroyed();
}

/// A script, a configuration text or any other file that is kept as it is.
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

} // namespace dischost
