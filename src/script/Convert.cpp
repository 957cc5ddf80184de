/*
 * Holds the conversions that need no template: wide integers, value classes, sequences, pairs and
 * values of any type. The readers take a positive index, leave the stack as they found it and
 * return false on a misfit. `ReadValue` and `ReadEntry` turn that into `FailValue` or `FailEntry`,
 * which throw with a description.
 */
#include "script/Convert.h"

#include "engine/base/Error.h"

#include <charconv>

namespace dischost {
namespace {

// The order must match the member pointers given to `ConvertNumbers`, since numbers and names are
// paired by position. `Vector2` takes the first two names of `kVector`, a quaternion all four by
// way of the default.
std::span<const char* const> FieldsOf(ValueClass type)
{
    static constexpr const char* kVector[] = {"x", "y", "z", "w"};
    static constexpr const char* kColor[] = {"r", "g", "b", "a"};
    static constexpr const char* kRect[] = {"x", "y", "width", "height"};
    switch (type) {
    case ValueClass::Vector2: return {kVector, 2};
    case ValueClass::Vector3: return {kVector, 3};
    case ValueClass::Color: return kColor;
    case ValueClass::Rect: return kRect;
    default: return kVector;
    }
}

void PushValueClass(lua_State* L, ValueClass type)
{
    registry::Push(L, registry::kValueClasses + static_cast<int>(type));
}

template <class T>
bool ReadWide(lua_State* L, int index, T& value)
{
    if (std::string_view text; Convert<std::string_view>::Read(L, index, text)) {
        // The whole text must be one number in the range of `T`: "12x" stops early at the x, and a
        // minus sign does not parse for an unsigned type.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    }
    // A larger number has lost digits before it got here.
    constexpr double kMax = detail::kExactIntegers;
    double number = 0;
    // The negated form also refuses NaN, which fails both comparisons.
    if (!Convert<double>::Read(L, index, number) || !(number >= (std::is_signed_v<T> ? -kMax : 0) && number <= kMax))
        return false;
    value = static_cast<T>(number);
    // Refuses fractions: 2.5 becomes 2, which differs from 2.5.
    return static_cast<double>(value) == number;
}

} // namespace

void detail::FailValue(lua_State* L, int index, TypeName expected)
{
    ValueError error(fmt::format("expected {}, got {}", expected(*LuaRuntime::Of(L).bindings), DescribeValue(L, index)),
                     nullptr);
    error.state = L;
    error.index = index;
    throw error;
}

void detail::FailEntry(lua_State* L, int table, int key, int value, TypeName expected)
{
    // The key's type is checked first because `lua_tostring` would turn a number key into a string
    // in place, which confuses a running `lua_next`.
    const std::string where = lua_type(L, key) == LUA_TNUMBER   ? fmt::format("element {}", lua_tonumber(L, key))
                              : lua_type(L, key) == LUA_TSTRING ? fmt::format("field {}", lua_tostring(L, key))
                                                                : "an entry";
    throw ValueError(
        fmt::format("{}: expected {}, got {}", where, expected(*LuaRuntime::Of(L).bindings), DescribeValue(L, value)),
        lua_topointer(L, table));
}

bool detail::ReadWideInteger(lua_State* L, int index, std::int64_t& value)
{
    return ReadWide(L, index, value);
}

bool detail::ReadWideInteger(lua_State* L, int index, std::uint64_t& value)
{
    return ReadWide(L, index, value);
}

bool detail::ReadNumbers(lua_State* L, int index, ValueClass type, float* numbers)
{
    if (!lua_istable(L, index))
        return false;
    const int top = lua_gettop(L);
    bool fits = true;
    // A plain table passes on its fields alone, but one with a metatable must have that of `type`.
    // A quaternion and a `Vector4` share their field names, and this tells them apart.
    if (lua_getmetatable(L, index)) {
        PushValueClass(L, type);
        fits = lua_rawequal(L, -1, -2);
    }
    for (const char* field : FieldsOf(type)) {
        lua_pushstring(L, field);
        lua_rawget(L, index);
        fits = fits && Convert<float>::Read(L, -1, *numbers++);
    }
    lua_settop(L, top);
    return fits;
}

void detail::PushNumbers(lua_State* L, ValueClass type, const float* numbers)
{
    const auto fields = FieldsOf(type);
    lua_createtable(L, 0, static_cast<int>(fields.size()));
    for (const char* field : fields) {
        lua_pushnumber(L, *numbers++);
        lua_setfield(L, -2, field);
    }
    // Set last, so that the field writes above meet no metamethods.
    PushValueClass(L, type);
    lua_setmetatable(L, -2);
}

void detail::PushObject(lua_State* L, const Object* constant)
{
    auto* object = const_cast<Object*>(constant);
    if (!object || object->IsDestroyed())
        lua_pushnil(L);
    else if (!PushKnownBox(L, object, typeid(Object)))
        PushBox(L, {object, &typeid(Object), object, object, object->shared_from_this()});
}

bool detail::ReadSequence(lua_State* L, int index, const std::function<bool(int)>& read)
{
    const LiveList* list = ToObject<LiveList>(L, index);
    bool fits = list || lua_istable(L, index);
    // Live lists count from 0 and Lua tables from 1, hence `i + 1`. The length is asked again on
    // each pass, so a list that shrinks while `read` runs is not read past its end.
    for (int i = 0; fits && i < (list ? list->Count() : static_cast<int>(lua_objlen(L, index))); ++i) {
        list ? list->PushAt(L, i) : lua_rawgeti(L, index, i + 1);
        fits = read(lua_gettop(L));
        lua_pop(L, 1);
    }
    return fits;
}

bool detail::ReadPairs(lua_State* L, int index, const std::function<bool(int, int)>& read)
{
    const int top = lua_gettop(L);
    bool fits = false;
    if (const LiveMap* map = ToObject<LiveMap>(L, index)) {
        map->PushKeys(L);
        // `ReadSequence` puts the key on top, so the value that `PushAt` adds lies at `key + 1`.
        // It must be popped here, as `ReadSequence` removes just the key.
        fits = ReadSequence(L, top + 1, [&](int key) {
            map->PushAt({L, key});
            const bool taken = read(key, key + 1);
            lua_pop(L, 1);
            return taken;
        });
    } else if ((fits = lua_istable(L, index))) {
        // The loop's step pops the value and leaves the key for `lua_next`. After a refusal the
        // key is still there, and `lua_settop` clears it.
        for (lua_pushnil(L); fits && lua_next(L, index); lua_pop(L, 1))
            fits = read(top + 1, top + 2);
    }
    lua_settop(L, top);
    return fits;
}

void Convert<LuaValue>::Push(lua_State* L, const LuaValue& value)
{
    const auto push = [L]<class T>(const T& held) {
        if constexpr (std::derived_from<T, LuaRef>)
            held.Push(L);
        else if constexpr (std::same_as<T, std::monostate>)
            lua_pushnil(L);
        else
            PushValue(L, held);
    };
    std::visit(push, static_cast<const LuaValue::variant&>(value));
}

// Takes whatever is there and so refuses nothing. A missing argument reads as nil; userdata and
// threads are kept as a plain `LuaRef`.
bool Convert<LuaValue>::Read(lua_State* L, int index, LuaValue& value)
{
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL: value.emplace<std::monostate>(); break;
    case LUA_TBOOLEAN: value.emplace<bool>(lua_toboolean(L, index)); break;
    case LUA_TNUMBER: value.emplace<double>(lua_tonumber(L, index)); break;
    case LUA_TSTRING: value.emplace<std::string>(ReadValue<std::string_view>(L, index)); break;
    case LUA_TTABLE: value.emplace<LuaTableRef>(L, index); break;
    case LUA_TFUNCTION: value.emplace<LuaFunctionRef>(L, index); break;
    default: value.emplace<LuaRef>(L, index);
    }
    return true;
}

void Convert<LuaValues>::Push(lua_State* L, const LuaValues& all)
{
    // Lua grants a C function few free slots, so room is made before the first push.
    if (!lua_checkstack(L, static_cast<int>(all.values.size())))
        throw std::runtime_error("too many values");
    for (const LuaValue& value : all.values)
        PushValue(L, value);
}

bool Convert<LuaValues>::Read(lua_State* L, int index, LuaValues& all)
{
    // Takes everything from `index` to the top, so it suits a last parameter. With nothing left it
    // adds nothing.
    for (; index <= lua_gettop(L); ++index)
        Convert<LuaValue>::Read(L, index, all.values.emplace_back());
    return true;
}

bool Convert<ByteArray>::Read(lua_State* L, int index, ByteArray& array)
{
    const ByteArray* source = detail::ToObject<ByteArray>(L, index);
    if (source)
        array = *source;
    return source || Convert<std::string>::Read(L, index, array.bytes);
}

} // namespace dischost
