/*
 * Defines how single values cross between C++ and Lua, with one specialisation of `Convert` for
 * each kind of type. `Name` serves messages, `Push` puts a value on the stack, and `Read` fills
 * its last parameter and returns whether the value fits. `PushValue`, `ReadValue` and `ReadEntry`
 * pick the specialisation, and the last two throw on a misfit. A refused `Read` may still have
 * written to its target, so the result must be checked before the value is used.
 */
#pragma once

#include "engine/base/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Rotation.h"
#include "script/Box.h"
#include "script/LuaRef.h"
#include "script/LuaRuntime.h"

#include <concepts>
#include <utility>

/// Include "script/Convert.h", which says what all this is.
namespace dischost {

template <class T>
struct Convert;

template <class T>
void PushValue(lua_State* L, const T& value)
{
    // The const matters for string literals: `const char[4]` decays to `const char*`, which has a
    // conversion, where `char[4]` would give `char*`.
    Convert<std::decay_t<const T>>::Push(L, value);
}

namespace detail {

// The type's name comes as a function, so that it is worked out just when something fails.
[[noreturn]] void FailValue(lua_State* L, int index, TypeName expected);
/// For the value at `value`, found at `key` of the table at `table`.
[[noreturn]] void FailEntry(lua_State* L, int table, int key, int value, TypeName expected);
bool ReadWideInteger(lua_State* L, int index, std::int64_t& value);
bool ReadWideInteger(lua_State* L, int index, std::uint64_t& value);
// `numbers` needs room for each field of `type`: two floats for `Vector2`, four for `Rect`. After
// a refusal it may be partly filled.
bool ReadNumbers(lua_State* L, int index, ValueClass type, float* numbers);
void PushNumbers(lua_State* L, ValueClass type, const float* numbers);

/// Every integer up to this size is a Lua number.
inline constexpr std::int64_t kExactIntegers = std::int64_t{1} << 53;

} // namespace detail

/// Throws when the value at the positive `index` is no `T`.
template <class T>
T ReadValue(lua_State* L, int index)
{
    T value{};
    if (!Convert<T>::Read(L, index, value))
        detail::FailValue(L, index, &Convert<T>::Name);
    return value;
}

/// Throws when the entry at `value`, read from `key` of the table at `table`, is no `T`. Positive indices all.
template <class T>
T ReadEntry(lua_State* L, int table, int key, int value)
{
    T entry{};
    if (!Convert<T>::Read(L, value, entry))
        detail::FailEntry(L, table, key, value, &Convert<T>::Name);
    return entry;
}

template <>
struct Convert<bool> {
    static std::string Name(const BindingTable&) { return "boolean"; }
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
    static bool Read(lua_State* L, int index, bool& value)
    {
        // By Lua's truth rule 0 counts as true and nil as false, so the type is tested as well and
        // just real booleans fit.
        value = lua_toboolean(L, index);
        return lua_isboolean(L, index);
    }
};

template <std::floating_point T>
struct Convert<T> {
    static std::string Name(const BindingTable&) { return "number"; }
    static void Push(lua_State* L, T value) { lua_pushnumber(L, value); }
    static bool Read(lua_State* L, int index, T& value)
    {
        // `lua_isnumber` would also take a string such as "12"; this test does not.
        if (lua_type(L, index) != LUA_TNUMBER)
            return false;
        value = static_cast<T>(lua_tonumber(L, index));
        return true;
    }
};

template <std::integral T>
struct Convert<T> {
    static std::string Name(const BindingTable&) { return "integer"; }

    static void Push(lua_State* L, T value)
    {
        // The `cmp` functions compare by value: for a 64-bit unsigned `T`, a plain `>=` would turn
        // the negative bound into a huge number. 2^53 goes out as a number, 2^53 + 1 as the string
        // "9007199254740993".
        if (std::cmp_less_equal(value, detail::kExactIntegers) &&
            std::cmp_greater_equal(value, -detail::kExactIntegers))
            lua_pushnumber(L, static_cast<double>(value));
        else
            lua_pushstring(L, std::to_string(value).c_str());
    }

    static bool Read(lua_State* L, int index, T& value)
    {
        if constexpr (sizeof(T) == 8) {
            // Maps types such as `long` and `long long` onto the two overloads by their sign.
            std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t> wide = 0;
            const bool fits = detail::ReadWideInteger(L, index, wide);
            value = wide;
            return fits;
        } else {
            // A 32-bit mask may come from Lua's bit library, whose results are signed.
            constexpr double kMin =
                std::is_same_v<T, std::uint32_t> ? double{INT32_MIN} : double{std::numeric_limits<T>::min()};
            double number = 0;
            if (!Convert<double>::Read(L, index, number) ||
                !(number >= kMin && number <= std::numeric_limits<T>::max()))
                return false;
            // Going through 64 bits makes the wrap well defined: -1 becomes 4294967295 as a
            // `uint32_t`, while casting a negative double straight to an unsigned type is
            // undefined. A fraction such as 1.5 becomes 1, differs from `number` and is refused.
            const auto whole = static_cast<std::int64_t>(number);
            value = static_cast<T>(whole);
            return static_cast<double>(whole) == number;
        }
    }
};

template <class E>
requires std::is_enum_v<E>
struct Convert<E> {
    static std::string Name(const BindingTable&) { return std::string(EnumTableOf(E{}).typeName()); }
    static void Push(lua_State* L, E value) { lua_pushnumber(L, static_cast<int>(value)); }
    static bool Read(lua_State* L, int index, E& value)
    {
        int number = 0;
        // `E{}` serves to pick the table by type. A number without a name there is refused, and so
        // is a combination of flags that has no name of its own.
        if (!Convert<int>::Read(L, index, number) || EnumTableOf(E{}).NameOf(number).empty())
            return false;
        value = static_cast<E>(number);
        return true;
    }
};

template <class T>
requires std::same_as<T, std::string> || std::same_as<T, std::string_view>
struct Convert<T> {
    static std::string Name(const BindingTable&) { return "string"; }
    static void Push(lua_State* L, std::string_view text)
    {
        // An empty view may have a null `data()`, so a literal takes its place. Passing the length
        // keeps zero bytes inside the text.
        lua_pushlstring(L, text.empty() ? "" : text.data(), text.size());
    }
    static bool Read(lua_State* L, int index, T& text)
    {
        // Numbers are refused before `lua_tolstring`, which would convert the stack value itself
        // to a string.
        if (lua_type(L, index) != LUA_TSTRING)
            return false;
        std::size_t size = 0;
        const char* data = lua_tolstring(L, index, &size);
        // A `std::string` copies the bytes; a `string_view` points into Lua's string and is valid
        // while Lua keeps that alive.
        text = std::string_view(data, size);
        return true;
    }
};

// Goes one way: without a `Read`, a C string can be handed to scripts but not taken from them.
template <>
struct Convert<const char*> {
    static std::string Name(const BindingTable&) { return "string"; }
    static void Push(lua_State* L, const char* text) { lua_pushstring(L, text); }
};

template <>
struct Convert<std::nullptr_t> {
    static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
};

namespace detail {

// `Parts` are pointers to float members, in the order and number of the names in `FieldsOf`. For
// `Rect` the third, `&Rect::width`, meets the third name, "width".
template <class T, ValueClass Class, auto... Parts>
struct ConvertNumbers {
    static std::string Name(const BindingTable&) { return kValueClassNames[static_cast<int>(Class)]; }

    static void Push(lua_State* L, const T& value)
    {
        const float numbers[] = {value.*Parts...};
        PushNumbers(L, Class, numbers);
    }

    static bool Read(lua_State* L, int index, T& value)
    {
        float numbers[sizeof...(Parts)];
        if (!ReadNumbers(L, index, Class, numbers))
            return false;
        // Reached with a full set of numbers, so `value` is written whole or not at all. The comma
        // fold runs from left to right, which keeps members and numbers in step.
        const float* next = numbers;
        ((value.*Parts = *next++), ...);
        return true;
    }
};

// The question mark in the name says that nil fits; `NotNil` strips it and refuses nil.
template <class Ref, int Type>
struct ConvertRef {
    static std::string Name(const BindingTable&) { return Type == LUA_TTABLE ? "table?" : "function?"; }
    static void Push(lua_State* L, const Ref& ref) { ref.Push(L); }
    static bool Read(lua_State* L, int index, Ref& ref)
    {
        if (lua_type(L, index) != Type && !lua_isnoneornil(L, index))
            return false;
        ref = Ref(L, index);
        return true;
    }
};

} // namespace detail

// clang-format off
template <> struct Convert<Vec2> : detail::ConvertNumbers<Vec2, ValueClass::Vector2, &Vec2::x, &Vec2::y> {};
template <> struct Convert<Vec3> : detail::ConvertNumbers<Vec3, ValueClass::Vector3, &Vec3::x, &Vec3::y, &Vec3::z> {};
template <> struct Convert<Vec4>
    : detail::ConvertNumbers<Vec4, ValueClass::Vector4, &Vec4::x, &Vec4::y, &Vec4::z, &Vec4::w> {};
template <> struct Convert<Quat>
    : detail::ConvertNumbers<Quat, ValueClass::Quaternion, &Quat::x, &Quat::y, &Quat::z, &Quat::w> {};
template <> struct Convert<Color>
    : detail::ConvertNumbers<Color, ValueClass::Color, &Color::r, &Color::g, &Color::b, &Color::a> {};
template <> struct Convert<Rect>
    : detail::ConvertNumbers<Rect, ValueClass::Rect, &Rect::x, &Rect::y, &Rect::width, &Rect::height> {};
template <> struct Convert<LuaTableRef> : detail::ConvertRef<LuaTableRef, LUA_TTABLE> {};
template <> struct Convert<LuaFunctionRef> : detail::ConvertRef<LuaFunctionRef, LUA_TFUNCTION> {};
// clang-format on

template <>
struct Convert<Color32> : Convert<Color> {
    static void Push(lua_State* L, Color32 color) { Convert<Color>::Push(L, ToColor(color)); }
    // The target is written even when the colour is refused.
    static bool Read(lua_State* L, int index, Color32& value)
    {
        Color color;
        const bool fits = Convert<Color>::Read(L, index, color);
        value = ToColor32(color);
        return fits;
    }
};

template <>
struct Convert<LuaValue> {
    static std::string Name(const BindingTable&) { return "any"; }
    static void Push(lua_State* L, const LuaValue& value);
    static bool Read(lua_State* L, int index, LuaValue& value);
};

template <>
struct Convert<LuaValues> {
    static std::string Name(const BindingTable&) { return "..."; }
    // Leaves as many values on the stack as the list holds, so it cannot stand where exactly one
    // is expected, such as a table entry.
    static void Push(lua_State* L, const LuaValues& all);
    static bool Read(lua_State* L, int index, LuaValues& all);
};

/// An argument left where it is on the stack, for a function that works on the stack itself.
struct Slot {
    lua_State* state = nullptr;
    int index = 0;
};

template <>
struct Convert<Slot> {
    static std::string Name(const BindingTable&) { return "any"; }
    // The index is looked up in `L`, so `L` must be the state that the slot was read from, with
    // that position still in place.
    static void Push(lua_State* L, Slot slot) { lua_pushvalue(L, slot.index); }
    static bool Read(lua_State* L, int index, Slot& slot)
    {
        slot = {L, index};
        return true;
    }
};

template <class T>
struct Convert<std::optional<T>> {
    static std::string Name(const BindingTable& table) { return Convert<T>::Name(table) + "?"; }
    static void Push(lua_State* L, const std::optional<T>& value) { value ? PushValue(L, *value) : lua_pushnil(L); }
    static bool Read(lua_State* L, int index, std::optional<T>& value)
    {
        // Nil leaves `value` as it came, which is empty in `ReadValue`. Otherwise `emplace` makes
        // a `T` to read into, and that stays even when the read fails.
        return lua_isnoneornil(L, index) || Convert<T>::Read(L, index, value.emplace());
    }
};

/// A table or function that a member cannot do without, or an object that a member always gives, where the plain
/// type would also take nil.
template <class T>
struct NotNil {
    T value;
};

template <class T>
struct Convert<NotNil<T>> {
    static std::string Name(const BindingTable& table)
    {
        std::string name = Convert<T>::Name(table);
        // Turns "table?" into "table", since nil is refused below.
        if (name.ends_with('?'))
            name.pop_back();
        return name;
    }
    static void Push(lua_State* L, const NotNil<T>& given) { PushValue(L, given.value); }
    static bool Read(lua_State* L, int index, NotNil<T>& given)
    {
        return !lua_isnoneornil(L, index) && Convert<T>::Read(L, index, given.value);
    }
};

/// Several results.
template <class... Ts>
struct Convert<std::tuple<Ts...>> {
    static std::string Name(const BindingTable& table)
    {
        // Each name goes in behind a comma and a space, and `substr(2)` drops the first pair: ",
        // number, string" becomes "number, string". The tuple needs at least one type, since
        // `substr(2)` throws on an empty string.
        return (std::string() + ... + (", " + Convert<std::decay_t<Ts>>::Name(table))).substr(2);
    }

    static void Push(lua_State* L, const std::tuple<Ts...>& values)
    {
        // Pushes from left to right, so the last result ends on top.
        std::apply([L](const auto&... value) { (PushValue(L, value), ...); }, values);
    }
};

} // namespace dischost
