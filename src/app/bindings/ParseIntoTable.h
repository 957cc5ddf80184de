#pragma once

#include "engine/base/Error.h"
#include "script/Convert.h"

#include <map>

namespace dischost {

using TextMap = std::map<std::string, std::string>;

/// Lets a function that adds a file list's entries to a map fill a script's table.
template <void (*Parse)(std::string_view, TextMap&)>
void ParseIntoTable(std::string_view content, const LuaTableRef& dic)
{
    if (content.empty())
        return;
    std::optional<TextMap> entries = dic.As<TextMap>();
    if (!entries)
        Fail("expected a map of texts to fill");
    const auto store = [&] {
        for (const auto& [name, digest] : *entries)
            dic.Set(name, digest);
    };
    try {
        Parse(content, *entries);
    } catch (const std::exception&) {
        store();
        throw;
    }
    store();
}

} // namespace dischost
