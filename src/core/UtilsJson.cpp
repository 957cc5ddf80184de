/*
 * Turns a list of script values into compact JSON text by recursion. ToJson picks the form by the
 * value's type and sends tables and lists on to TableToJson and ListToJson, which call it again
 * one level deeper. A nil directly in the outer list stops the conversion before it starts,
 * whereas one in a nested list becomes null.
 */
#include "core/Utils.h"
#include "core/lua/LuaOpreate.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "script/Convert.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

constexpr int kMaxNesting = 64;

Json ToJson(const LuaValue& value, int nesting);

Json NumberToJson(double number)
{
    // Whole numbers up to 2^53 are written as integers, so 3.0 appears as 3, and the bound keeps
    // the cast exact. NaN and the infinities fail the test and stay doubles.
    const bool isWhole = std::abs(number) <= 0x1p53 && number == std::trunc(number);
    return isWhole ? Json(static_cast<std::int64_t>(number)) : Json(number);
}

Json ListToJson(const std::vector<LuaValue>& list, int nesting)
{
    Json array = Json::array();
    for (const LuaValue& element : list)
        array.push_back(ToJson(element, nesting + 1));
    return array;
}

Json TableToJson(const LuaTableRef& table, int nesting)
{
    const auto pairs = table.Pairs();
    // A table counts as an array when its length covers all its pairs: {1, 2, 3} has 3 of each,
    // while {1, 2, x = 5} has 3 pairs but length 2 and becomes an object. An empty table gives [].
    if (std::ssize(pairs) == table.Length())
        return ListToJson(table.As<std::vector<LuaValue>>().value(), nesting);
    std::map<std::string, Json> sorted;
    for (const auto& [key, value] : pairs)
        sorted[LuaOpreate::TextOf(key)] = ToJson(value, nesting + 1);
    return sorted;
}

Json ToJson(const LuaValue& value, int nesting)
{
    // This also ends the recursion for a table that contains itself.
    if (nesting > kMaxNesting)
        Fail("the list nests too deeply");
    if (value.IsNil())
        return nullptr;
    if (const auto* flag = value.If<bool>())
        return *flag;
    if (const auto* number = value.If<double>())
        return NumberToJson(*number);
    if (const auto* text = value.If<std::string>())
        return *text;
    if (const auto* table = value.If<LuaTableRef>())
        return TableToJson(*table, nesting);
    if (const auto* object = value.If<LuaRef>()) {
        if (const auto array = object->As<ByteArray>())
            return std::vector<std::uint8_t>(array->bytes.begin(), array->bytes.end());
        if (const auto list = object->As<std::vector<LuaValue>>())
            return ListToJson(*list, nesting);
    }
    Fail("{} cannot be written as JSON", LuaOpreate::TextOf(value));
}

void ReportNils(const std::vector<LuaValue>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].IsNil())
            Log::Info("ConvertMsg2JsonStr Exception: {} is Null", i);
        else
            Log::Info("ConvertMsg2JsonStr Exception: {}  {}  is not Null", i, LuaOpreate::TextOf(list[i]));
    }
    Log::Error("ConvertMsg2JsonStr Exception an element of the list is nil");
}

} // namespace

std::string Utils::ConvertMsg2JsonStr(const std::vector<LuaValue>& list)
{
    // With `replace`, bytes that are not valid UTF-8 become the replacement character, where the
    // default would throw.
    if (std::none_of(list.begin(), list.end(), std::mem_fn(&LuaValue::IsNil)))
        return ListToJson(list, 0).dump(-1, ' ', false, Json::error_handler_t::replace);
    ReportNils(list);
    return "[]";
}

} // namespace dischost
