#pragma once

#include "script/LuaRef.h"

/// Texts that the scripts supply, each through a function that they set in the class's Global. Until they have, and
/// when it gives nil, the answer is "". An error in the function reaches the caller.
namespace dischost {

struct CGlobalDataManager {
    LuaFunctionRef GetGlobalDataByKeyLuaFunc;

    static std::string GetGlobalDataByKey(std::string_view key);
};

struct CLanguageManager {
    LuaFunctionRef GetStringByKeyLuaFunc;

    /// The text of `key` in the player's language. The function gets the arguments one by one, after the key.
    static std::string GetStringByKey(std::string_view key, std::vector<LuaValue> arguments = {});
};

} // namespace dischost
