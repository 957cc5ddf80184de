#pragma once

#include "script/Invoke.h"
#include "script/Live.h"

/// How values pass between the host and the scripts.
///
///     bool, numbers, std::string      the same; an integer must be whole and in range
///     64-bit integers                 a number up to 2^53, a decimal string beyond; both are accepted
///     enumerations                    a number that is one of the values (see DISCHOST_ENUM)
///     Vec2 to Vec4, Quat, Color, Rect a Vector2 and so on, or a plain table with its fields
///     std::optional<T>                a T or nil
///     std::vector<T>, arrays, spans   a sequence; a live list is accepted too
///     maps                            a table; a live map is accepted too
///     shared_ptr to a vector or map   a live list or map; a table is accepted too
///     std::function                   a function or nil
///     Event<...>                      an object with AddListener and kin
///     std::tuple                      several results
///     T& of the above                 an out argument: may be nil, and is returned after the result
///     T& of a bound class             the object, which must be there
///     T*, Handle<T>, shared_ptr<T>    the object or nil; a destroyed object is taken as nil
///     T of a bound class              a copy
///
/// Another type gets a specialisation of `Convert` with `Name`, `Push` and `Read`. `Read` gets a positive index, leaves
/// the stack as it was, and returns whether the value fits.
namespace dischost {
namespace detail {

/// Pushes the elements of a sequence or live list in turn, until `read` refuses one.
bool ReadSequence(lua_State* L, int index, const std::function<bool(int element)>& read);
/// Likewise the keys and values of a table or live map.
bool ReadPairs(lua_State* L, int index, const std::function<bool(int key, int value)>& read);

template <class Range>
struct ConvertRange {
    using T = std::remove_cv_t<typename Range::value_type>;

    static std::string Name(const BindingTable& table) { return "{" + Convert<T>::Name(table) + "}"; }

    static void Push(lua_State* L, const Range& range)
    {
        lua_createtable(L, static_cast<int>(range.size()), 0);
        for (std::size_t i = 0; i < range.size(); ++i) {
            PushValue<T>(L, range[i]);
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
    }
};

template <class T>
concept MapType = requires
{
    typename T::key_type;
    typename T::mapped_type;
};

/// A script function inside a std::function, where it can be recognised again.
template <class R, class... Args>
struct ScriptCallback {
    LuaFunctionRef function;

    R operator()(Args... args) const { return function.Call<R>(args...); }
};

} // namespace detail

template <class T, std::size_t N>
struct Convert<std::array<T, N>> : detail::ConvertRange<std::array<T, N>> {};

template <class T>
struct Convert<std::span<T>> : detail::ConvertRange<std::span<T>> {};

template <class T>
struct Convert<std::vector<T>> : detail::ConvertRange<std::vector<T>> {
    static bool Read(lua_State* L, int index, std::vector<T>& list)
    {
        return detail::ReadSequence(L, index, [&](int at) {
            T element{};
            const bool fits = Convert<T>::Read(L, at, element);
            list.push_back(std::move(element));
            return fits;
        });
    }
};

template <detail::MapType Map>
struct Convert<Map> {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    static std::string Name(const BindingTable& table)
    {
        return "{[" + Convert<Key>::Name(table) + "]: " + Convert<Value>::Name(table) + "}";
    }

    static void Push(lua_State* L, const Map& map)
    {
        lua_newtable(L);
        for (const auto& [key, value] : map) {
            PushValue(L, key);
            PushValue(L, value);
            lua_rawset(L, -3);
        }
    }

    static bool Read(lua_State* L, int index, Map& map)
    {
        return detail::ReadPairs(L, index, [&](int keyAt, int valueAt) {
            Key key{};
            return Convert<Key>::Read(L, keyAt, key) && Convert<Value>::Read(L, valueAt, map[key]);
        });
    }
};

namespace detail {

template <class Container, class Interface, class View, auto Held>
struct ConvertShared {
    static std::string Name(const BindingTable& table) { return "live " + Convert<Container>::Name(table); }

    static void Push(lua_State* L, const std::shared_ptr<Container>& shared)
    {
        PushView<Interface, View>(L, shared.get(), shared);
    }

    static bool Read(lua_State* L, int index, std::shared_ptr<Container>& shared)
    {
        if (const auto* view = dynamic_cast<View*>(ToObject<Interface>(L, index))) {
            shared = view->*Held;
            return true;
        }
        shared = std::make_shared<Container>();
        return Convert<Container>::Read(L, index, *shared);
    }
};

} // namespace detail

template <class T>
struct Convert<std::shared_ptr<std::vector<T>>>
    : detail::ConvertShared<std::vector<T>, LiveList, detail::ListView<T>, &detail::ListView<T>::list> {};

template <detail::MapType Map>
struct Convert<std::shared_ptr<Map>>
    : detail::ConvertShared<Map, LiveMap, detail::MapView<Map>, &detail::MapView<Map>::map> {};

template <class... Args>
struct Convert<Event<Args...>> {
    static std::string Name(const BindingTable&) { return "Event"; }

    static void Push(lua_State* L, const Event<Args...>& event)
    {
        detail::PushView<LiveEvent, detail::EventView<Args...>>(L, event.identity(), event);
    }
};

template <class R, class... Args>
struct Convert<std::function<R(Args...)>> {
    using Function = std::function<R(Args...)>;
    using Callback = detail::ScriptCallback<R, Args...>;

    static std::string Name(const BindingTable&) { return "function?"; }

    static bool Read(lua_State* L, int index, Function& function)
    {
        if (lua_isfunction(L, index))
            function = Callback{LuaFunctionRef(L, index)};
        return function || lua_isnoneornil(L, index);
    }

    static void Push(lua_State* L, const Function& function)
    {
        if (!function)
            return lua_pushnil(L);
        if (const auto* callback = function.template target<Callback>())
            return callback->function.Push(L);

        struct Wrapper : Member {
            Function function;
        };
        struct Target {
            const Function* function;
            R operator()(Args... args) const { return (*function)(std::forward<Args>(args)...); }
        };
        const auto wrapper = std::make_shared<Wrapper>(Wrapper{{"callback"}, function});
        wrapper->calls.push_back(detail::MakeOverload<R, Args...>(Target{&wrapper->function}));
        detail::PushOwnedFunction(L, wrapper);
    }
};

template <class T>
std::optional<T> LuaRef::As() const
{
    std::optional<T> result;
    With([&](lua_State* L) {
        if (!Convert<T>::Read(L, 1, result.emplace()))
            result.reset();
    });
    return result;
}

template <class R, class... Args>
R LuaFunctionRef::Call(const Args&... args) const
{
    [[maybe_unused]] std::conditional_t<std::is_void_v<R>, int, R> result{};
    With([&](lua_State* L) {
        (PushValue(L, args), ...);
        if constexpr (std::is_void_v<R>)
            detail::CallOnStack<void>(L);
        else
            result = detail::CallOnStack<R>(L);
    });
    if constexpr (!std::is_void_v<R>)
        return result;
}

template <class T, class Key>
T LuaTableRef::Get(const Key& key) const
{
    T result{};
    With([&](lua_State* L) {
        PushValue(L, key);
        lua_pushvalue(L, 2);
        lua_gettable(L, 1);
        result = ReadEntry<T>(L, 1, 2, 3);
    });
    return result;
}

template <class T>
T LuaTableRef::RawGet(int index) const
{
    T result{};
    With([&](lua_State* L) {
        lua_pushinteger(L, index);
        lua_rawgeti(L, 1, index);
        result = ReadEntry<T>(L, 1, 2, 3);
    });
    return result;
}

template <class Key, class T>
void LuaTableRef::Set(const Key& key, const T& value) const
{
    With([&](lua_State* L) {
        PushValue(L, key);
        PushValue(L, value);
        lua_settable(L, 1);
    });
}

} // namespace dischost
