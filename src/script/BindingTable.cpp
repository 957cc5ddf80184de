/*
 * Builds and searches the catalogue of classes and members that scripts can reach. A class is
 * opened by path and name, filled with members and linked to its base, which must have been opened
 * with its type before. Lookups then go by C++ type, or by member name up the chain of bases.
 */
#include "script/BindingTable.h"

#include "engine/base/Error.h"

namespace dischost {

const Member* ClassInfo::Find(std::string_view member) const
{
    // An own member hides an inherited one of the same name; overloads are not merged across
    // classes.
    const auto found = members.find(member);
    if (found != members.end())
        return &found->second;
    return base ? base->Find(member) : nullptr;
}

Member& ClassInfo::Open(std::string_view member, Member::Kind kind)
{
    const auto [entry, isNew] = members.try_emplace(std::string(member), Member{std::string(member), kind, this});
    // Just functions may be opened again, so that further overloads join the same member. A second
    // field, or a function over a field, fails.
    if (!isNew && (kind != Member::Kind::Function || entry->second.kind != kind))
        Fail("{}.{} is bound twice", name, member);
    return entry->second;
}

ClassInfo& BindingTable::Open(std::string_view path, std::string_view name, const std::type_info* type)
{
    auto found = classes_.begin();
    while (found != classes_.end() && (found->name != name || found->path != path))
        ++found;
    // A deque leaves its elements in place as it grows at the end, so the pointers in `byType_`,
    // `base` and `owner` stay valid.
    ClassInfo& info = found != classes_.end()
                          ? *found
                          : classes_.emplace_back(ClassInfo{.path = std::string(path), .name = std::string(name)});
    if (type && !info.type) {
        info.type = type;
        byType_.try_emplace(type, &info);
    }
    return info;
}

void BindingTable::Inherit(ClassInfo& derived, const std::type_info& base)
{
    const auto found = byType_.find(&base);
    if (found == byType_.end())
        Fail("{} is bound before its base class", derived.name);
    derived.base = found->second;
    found->second->derived.push_back(&derived);
}

const ClassInfo* BindingTable::Find(const std::type_info& type) const
{
    const auto found = byType_.find(&type);
    return found == byType_.end() ? nullptr : found->second;
}

std::string BindingTable::NameOf(const std::type_info& type) const
{
    const ClassInfo* info = Find(type);
    return info ? info->name : fmt::format("unbound {}", type.name());
}

} // namespace dischost
