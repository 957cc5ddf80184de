/*
 * Searches a table of enumeration names and values in order, so the first entry wins when two
 * share a value.
 */
#include "engine/base/Enum.h"

#include "engine/base/Text.h"

namespace dischost {

std::optional<int> EnumTable::ValueOf(std::string_view name) const
{
    for (const Entry& entry : entries_)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

std::string_view EnumTable::NameOf(int value) const
{
    for (const Entry& entry : entries_)
        if (entry.value == value)
            return entry.name;
    return {};
}

void EnumTable::Append(std::string_view& names, int value)
{
    const std::size_t comma = names.find(',');
    entries_.push_back({Trim(names.substr(0, comma)), value});
    // From "A, B" this leaves " B"; the last name has no comma, so nothing remains.
    names.remove_prefix(comma == names.npos ? names.size() : comma + 1);
}

} // namespace dischost
