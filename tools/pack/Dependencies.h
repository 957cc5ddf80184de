#pragma once

#include "pack/Source.h"

namespace dischost::pack {

/// For each bundle of `set`, the names of all that it needs, directly or not, each after what it needs itself.
/// References may lead into `set` and into `shared`; one that leads nowhere throws.
std::map<std::string, std::vector<std::string>> DependenciesOf(const BundleSet& set, const BundleSet& shared);

} // namespace dischost::pack
