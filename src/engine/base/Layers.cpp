/*
 * Numbers layers by their position in a list of names, which is held in a `Global`: added names
 * last until the scope ends, and the next scope starts from the built-in ones.
 */
#include "engine/base/Layers.h"

#include "engine/base/Error.h"
#include "engine/base/Global.h"

#include <algorithm>
#include <vector>

namespace dischost::Layers {
namespace {

struct Table {
    // The order is the numbering: "Default" is 0 and "air" is 9, so the first new name gets 10.
    std::vector<std::string> names = {"Default", "UI",    "terrain", "wall",         "Water",
                                      "leaf",    "trunk", "target",  "targetBottom", "air"};
};

} // namespace

int IndexOf(std::string_view name)
{
    const auto& names = Global<Table>().names;
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string NameOf(int layer)
{
    const auto& names = Global<Table>().names;
    return layer >= 0 && layer < std::ssize(names) ? names[layer] : "";
}

LayerMask Mask(std::string_view name)
{
    return MaskOf(IndexOf(name));
}

int Add(std::string_view name)
{
    auto& names = Global<Table>().names;
    if (IndexOf(name) < 0) {
        // Reached by new names alone, so a known one is still found when the table is full.
        if (names.size() == kLayerCount)
            Fail("no layer is free for \"{}\"", name);
        names.emplace_back(name);
    }
    return IndexOf(name);
}

} // namespace dischost::Layers
