/*
 * Looks up registered component types by name, by class or back to the name, walking the entries
 * in order, so that of duplicates the one added first wins.
 */
#include "engine/scene/ComponentTypes.h"

namespace dischost {

const ComponentType* ComponentTypes::Find(std::string_view name) const
{
    for (const Entry& entry : entries_)
        if (entry.name == name)
            return entry.type;
    return nullptr;
}

const ComponentType* ComponentTypes::Find(const std::type_info& info) const
{
    // Only the exact class matches, not a base or a subclass.
    for (const Entry& entry : entries_)
        if (entry.type->info == info)
            return entry.type;
    return nullptr;
}

std::string_view ComponentTypes::NameOf(const ComponentType& type) const
{
    for (const Entry& entry : entries_)
        if (entry.type == &type)
            return entry.name;
    return {};
}

} // namespace dischost
