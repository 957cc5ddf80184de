#pragma once

#include "engine/assets/Bundle.h"

namespace dischost {

/// The bundles of the package, read where they lie: `Global<PackagedContent>()`. The viewer has no content update to
/// copy them, and no resource manager to open them.
class PackagedContent {
public:
    static std::string Folder();

    /// Opens the bundle of that name, and those it needs, for good. Null when the package lacks it; throws when one is
    /// damaged.
    std::shared_ptr<Bundle> Open(std::string_view name);

    /// The built-in resource at `path`, or else the packaged asset that is named as its last part; or null.
    std::shared_ptr<Asset> Load(std::string_view path);

private:
    std::shared_ptr<Bundle> OpenFile(const std::string& name);

    std::map<std::string, std::shared_ptr<Bundle>> bundles_;
};

} // namespace dischost
