#pragma once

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

    /// For logs; it is not JSON. Tables below `depth` levels show as their addresses.
    static std::string TableToString(const LuaTableRef& table, int depth = 1);

    /// Numbers have up to 15 digits, booleans are "True" and "False", and nil is "".
    static std::string TextOf(const LuaValue& value);
};

} // namespace dischost
