#pragma once

#include "engine/math/LayerMask.h"

#include <string>
#include <string_view>

/// The names of the layers. "Default" is 0; "UI", "terrain", "wall", "Water", "leaf", "trunk", "target",
/// "targetBottom" and "air" follow it.
namespace dischost::Layers {

/// -1 for a name that is no layer.
int IndexOf(std::string_view name);
/// Empty for a layer without a name.
std::string NameOf(int layer);
/// Empty for a name that is no layer.
LayerMask Mask(std::string_view name);

/// The layer of that name, which is given to the next free layer if it is new. Throws when none is free.
int Add(std::string_view name);

} // namespace dischost::Layers
