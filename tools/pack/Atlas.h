#pragma once

#include "engine/assets/BundleFile.h"

namespace dischost::pack {

/// Replaces the bundle's textures by one sheet, and a sprite on it for each. A sprite file of a texture's name gives
/// that sprite's pivot, border and pixels per unit. Errors name the file in `folder`.
void MergeIntoSheet(BundleFile& bundle, const std::string& folder);

} // namespace dischost::pack
