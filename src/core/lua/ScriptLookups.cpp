/*
 * Calls the functions that scripts have placed in the two Global objects and passes each result
 * through TextOf, so a function that returns the number 7 gives the text "7".
 */
#include "core/lua/ScriptLookups.h"

#include "core/lua/LuaOpreate.h"
#include "engine/base/Global.h"
#include "script/Convert.h"

namespace dischost {

std::string CGlobalDataManager::GetGlobalDataByKey(std::string_view key)
{
    return LuaOpreate::TextOf(Global<CGlobalDataManager>().GetGlobalDataByKeyLuaFunc.Call<LuaValue>(key));
}

std::string CLanguageManager::GetStringByKey(std::string_view key, std::vector<LuaValue> arguments)
{
    const LuaFunctionRef& lookUp = Global<CLanguageManager>().GetStringByKeyLuaFunc;
    return LuaOpreate::TextOf(lookUp.Call<LuaValue>(key, LuaValues{std::move(arguments)}));
}

} // namespace dischost
