/*
 * Stores named values in a vector, with a map from each name to its place there. Setters go
 * through `Slot`, which creates or revives an entry, and getters through `Find`, which hides
 * cleared ones. One entry has room for a value, a texture and an array at once, so setting one
 * leaves the others alone.
 */
#include "engine/render/PropertyBlock.h"

#include <algorithm>

namespace dischost {

void PropertyBlock::SetVectorArray(std::string_view name, std::span<const Vec4> values)
{
    Slot(name).array.assign(values.begin(), values.end());
}

Color PropertyBlock::GetColor(std::string_view name) const
{
    const Vec4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

Vec4 PropertyBlock::GetVector(std::string_view name) const
{
    const Property* property = Find(name);
    return property ? property->value : Vec4(0);
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(std::string_view name) const
{
    const Property* property = Find(name);
    return property ? property->texture : nullptr;
}

const PropertyBlock::Property* PropertyBlock::Find(std::string_view name) const
{
    const auto found = indexOf_.find(name);
    return found != indexOf_.end() && properties_[found->second].isSet ? &properties_[found->second] : nullptr;
}

// Entries and their places in the map survive, so that filling again needs no new ones. Textures
// are let go, since a cleared block would otherwise keep them alive.
void PropertyBlock::Clear()
{
    for (Property& property : properties_) {
        property.isSet = false;
        property.value = Vec4(0);
        property.texture = nullptr;
        property.array.clear();
    }
}

PropertyBlock::Property& PropertyBlock::Slot(std::string_view name)
{
    auto found = indexOf_.find(name);
    if (found == indexOf_.end()) {
        // The size before the push is the new entry's index. Places are kept as indices because
        // the vector may move its entries as it grows, which also means that the returned
        // reference holds only until the next new name.
        found = indexOf_.emplace(name, properties_.size()).first;
        properties_.push_back({std::string(name)});
    }
    Property& property = properties_[found->second];
    property.isSet = true;
    return property;
}

} // namespace dischost
