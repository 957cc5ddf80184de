#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "script/LuaRef.h"

namespace dischost {

/// Forgiving reads of script tables. A value is turned into text and that is parsed, so "7" is as good as 7.
///
/// No read throws. A missing entry or table gives 0, false or "" in silence; a value that is empty or does not parse
/// gives the same, with an error in the log.
class LuaOpreate {
public:
    static int getInt(const LuaTableRef& table, const LuaValue& key);
    static float getFloat(const LuaTableRef& table, const LuaValue& key);
    static bool getBool(const LuaTableRef& table, const LuaValue& key);
    /// An empty text is reported only under a numeric key.
    static std::string getString(const LuaTableRef& table, const LuaValue& key);
    static LuaTableRef getTable(const LuaTableRef& table, const LuaValue& key);
    static LuaValue getObject(const LuaTableRef& table, const LuaValue& key);

    /// The entry's text as a decimal number, taken as a value of `E` even when it names none. Unlike the reads above,
    /// these throw for a missing entry or a text that does not parse.
    template <class E>
    requires std::is_enum_v<E>
    static E getEnum(const LuaTableRef& table, std::string_view key)
    {
        const std::string text = EnumText(table, key);
        if (const std::optional<int> value = ParseInt(text))
            return static_cast<E>(*value);
        Fail("\"{}\" is no number for {}", text, EnumTableOf(E{}).typeName());
    }

    /// The entry's text as the name of a value of `E`, or as a decimal number.
    template <class E>
    requires std::is_enum_v<E>
    static E getEnumByString(const LuaTableRef& table, std::string_view key)
    {
        const std::string text = EnumText(table, key);
        const std::string_view name = Trim(text);
        if (const std::optional<int> value = EnumTableOf(E{}).ValueOf(name))
            return static_cast<E>(*value);
        if (const std::optional<int> value = ParseInt(name))
            return static_cast<E>(*value);
        Fail("\"{}\" names no value of {}", text, EnumTableOf(E{}).typeName());
    }

    /// For logs; it is not JSON. Tables below `depth` levels show as their addresses.
    static std::string TableToString(const LuaTableRef& table, int depth = 1);

    /// Numbers have up to 15 digits, booleans are "True" and "False", and nil is "".
    static std::string TextOf(const LuaValue& value);

private:
    /// Throws for a missing entry.
    static std::string EnumText(const LuaTableRef& table, std::string_view key);
};

} // namespace dischost
