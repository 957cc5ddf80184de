/*
 * Reads script tables by way of text: a value is fetched, TextOf writes it out and a parser reads
 * that text. ReadParsed joins these steps for the numeric and boolean getters and decides what is
 * logged, while getString stops at the text and getTable and getObject skip it. The enum reads go
 * through EnumText instead, which lets errors out. TableToString walks a table recursively and
 * uses the same TextOf for its keys and plain values.
 */
#include "core/lua/LuaOpreate.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "script/Convert.h"

#include <charconv>

namespace dischost {
namespace {

/// Reached only by a table that holds itself.
constexpr int kMaxNesting = 200;

std::string NumberText(double number)
{
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3" and 7.0 gives "7". The test for
    // zero keeps a negative zero from showing as "-0".
    if (std::isfinite(number))
        return fmt::format("{:.15G}", number == 0 ? 0 : number);
    return std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
}

std::optional<float> ParseFloat(std::string_view text)
{
    // Commas are dropped only before the point or exponent: "1,234.5" reads as 1234.5, but "1.2,3"
    // keeps its comma and is refused below. Without a point or exponent the whole text is the
    // first part.
    const std::size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
    const std::string plain = ReplaceAll(text.substr(0, wholeEnd), ",", "").append(text.substr(wholeEnd));
    std::string_view digits = Trim(plain);
    // from_chars accepts no leading plus, so it is cut off here; "+-5" keeps it and fails.
    if (digits.starts_with('+') && !digits.starts_with("+-"))
        digits.remove_prefix(1);

    // Straight to single precision, since the nearest float of a text beyond the largest one may still be that one.
    const char* end = digits.data() + digits.size();
    float number = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    if (stop != end)
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too small for a float is zero; too large is no number.
        double wide = 0;
        // "1e-60" fits a double and is below 1, so it becomes 0; "1e60" gives nothing.
        const auto [wideStop, wideError] = std::from_chars(digits.data(), end, wide);
        return wideError == std::errc() && std::abs(wide) < 1 ? std::optional(static_cast<float>(wide)) : std::nullopt;
    }
    // An empty text gets this far, since its start is also its end, and fails by its error code.
    // from_chars also accepts "inf" and "nan", which the finite check refuses.
    return error == std::errc() && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

/// Nothing for a missing entry, and when a metamethod fails.
std::optional<std::string> ReadText(const LuaTableRef& table, const LuaValue& key)
{
    try {
        // The conversion is inside the try as well, since writing out a value can run script code.
        // An empty string comes back as "", distinct from a missing entry.
        const LuaValue value = table.Get(key);
        return value.IsNil() ? std::nullopt : std::optional(LuaOpreate::TextOf(value));
    } catch (const ScriptError&) {
        return std::nullopt;
    }
}

void ReportEmpty(const LuaTableRef& table, const LuaValue& key)
{
    Log::Error("获取数据失败 table:{} key:{}", table.name, LuaOpreate::TextOf(key));
}

template <class T>
T ReadParsed(const LuaTableRef& table, const LuaValue& key, std::optional<T> (*parse)(std::string_view))
{
    const std::optional<std::string> text = ReadText(table, key);
    if (!text)
        return {};
    // Parsing comes first, and emptiness then only picks the message: "abc" read as an int logs
    // the value and gives 0.
    if (const std::optional<T> value = parse(*text))
        return *value;
    if (text->empty())
        ReportEmpty(table, key);
    else
        Log::Error("解析数据失败 table:{} key:{} value:{}", table.name, LuaOpreate::TextOf(key), *text);
    return {};
}

// `depth` counts down the levels still to be written out, `nesting` counts up those entered. With
// depth 1, {a={}} gives {"a":"table:0x..."}; with depth 2 it gives {"a":{}}.
void AppendTable(std::string& text, const LuaTableRef& table, int depth, int nesting)
{
    // Matters only for a large `depth`, with which a table that holds itself would otherwise
    // recurse until the stack ran out.
    if (nesting > kMaxNesting)
        Fail("the table nests too deeply");
    text += '{';
    for (const auto& [key, value] : table.Pairs()) {
        text += '"' + LuaOpreate::TextOf(key) + "\":";
        const auto* nested = value.If<LuaTableRef>();
        if (nested && depth >= 2)
            AppendTable(text, *nested, depth - 1, nesting + 1);
        else if (nested)
            text += fmt::format("\"table:0x{:X}\"", reinterpret_cast<std::uintptr_t>(nested->address()));
        else if (value.If<std::string>())
            text += '"' + *value.If<std::string>() + '"';
        else
            text += LuaOpreate::TextOf(value);
        text += ',';
    }
    // Each entry leaves a comma behind. An empty table ends in its own brace here, so the comma of
    // an outer table is never taken.
    if (text.ends_with(','))
        text.pop_back();
    text += '}';
}

} // namespace

int LuaOpreate::getInt(const LuaTableRef& table, const LuaValue& key)
{
    return ReadParsed(table, key, ParseInt);
}

float LuaOpreate::getFloat(const LuaTableRef& table, const LuaValue& key)
{
    return ReadParsed(table, key, ParseFloat);
}

bool LuaOpreate::getBool(const LuaTableRef& table, const LuaValue& key)
{
    return ReadParsed(table, key, ParseBool);
}

std::string LuaOpreate::getString(const LuaTableRef& table, const LuaValue& key)
{
    const std::optional<std::string> text = ReadText(table, key);
    // A missing entry is not equal to "", so it goes unreported although the caller gets "" for
    // both.
    if (text == "" && key.If<double>())
        ReportEmpty(table, key);
    return text.value_or("");
}

LuaTableRef LuaOpreate::getTable(const LuaTableRef& table, const LuaValue& key)
{
    const LuaValue value = getObject(table, key);
    // A value of another type gives an absent table too, without a log line.
    return value.If<LuaTableRef>() ? *value.If<LuaTableRef>() : LuaTableRef();
}

LuaValue LuaOpreate::getObject(const LuaTableRef& table, const LuaValue& key)
{
    try {
        return table.Get(key);
    } catch (const ScriptError&) {
        return {};
    }
}

std::string LuaOpreate::TableToString(const LuaTableRef& table, int depth)
{
    if (!table)
        Fail("there is no table");
    std::string text;
    AppendTable(text, table, depth, 0);
    return text;
}

std::string LuaOpreate::EnumText(const LuaTableRef& table, std::string_view key)
{
    // Not guarded as in ReadText: an error from a metamethod reaches the caller.
    const LuaValue value = table.Get(std::string(key));
    if (value.IsNil())
        Fail("the table has no entry \"{}\"", key);
    return TextOf(value);
}

std::string LuaOpreate::TextOf(const LuaValue& value)
{
    struct Writer {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
        std::string operator()(double number) const { return NumberText(number); }
        std::string operator()(const std::string& text) const { return text; }
        // Tables, functions and other references have no overload of their own and end up here.
        std::string operator()(const LuaRef& other) const { return other.ToString(); }
    };
    return std::visit(Writer(), static_cast<const LuaValue::variant&>(value));
}

} // namespace dischost
