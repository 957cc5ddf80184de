#pragma once

#include "script/ConvertObjects.h"

#include <cstring>
#include <tuple>

/// Turns a callable into an Overload. There is one instance of this code for each signature, not for each member.
namespace dischost::detail {

/// Holds an argument during the call. One that is taken by mutable reference is returned after the result.
template <class Parameter>
struct Argument {
    using T = std::remove_cvref_t<Parameter>;
    static constexpr bool kIsOut = std::is_same_v<Parameter, T&>;
    T value{};

    bool Read(lua_State* L, int index)
    {
        return (kIsOut && lua_isnoneornil(L, index)) || Convert<T>::Read(L, index, value);
    }
    Parameter&& Get() { return static_cast<Parameter&&>(value); }
    void PushOut([[maybe_unused]] lua_State* L) const
    {
        if constexpr (kIsOut)
            PushValue(L, value);
    }
};

template <class Parameter>
requires BoundClass<Parameter> || std::same_as<Parameter, ByteArray&>
struct Argument<Parameter> {
    using T = std::remove_cvref_t<Parameter>;
    static constexpr bool kIsOut = false;
    T* pointer = nullptr;

    bool Read(lua_State* L, int index) { return (pointer = ToObject<T>(L, index)); }
    T& Get() { return *pointer; }
    void PushOut(lua_State*) const {}
};

template <class T>
inline constexpr bool kIsSeveral = std::is_same_v<T, LuaValues>;
template <class... Ts>
inline constexpr bool kIsSeveral<std::tuple<Ts...>> = true;

/// Returns the number of values pushed.
template <class R>
int PushResult(lua_State* L, R&& result)
{
    using T = std::remove_cvref_t<R>;
    if constexpr (kIsSeveral<T>) {
        const int top = lua_gettop(L);
        PushValue(L, result);
        return lua_gettop(L) - top;
    } else if constexpr (BoundClass<T> && !std::derived_from<T, Object> && std::is_same_v<R, T>) {
        PushShared(L, std::make_shared<T>(std::move(result)));
    } else {
        static_assert(!(BoundClass<T> && !std::derived_from<T, Object> && std::is_same_v<R, T&>),
                      "the scripts would get a copy: return a shared pointer, or Unowned(...)");
        PushValue(L, result);
    }
    return 1;
}

template <class Indices, class Target, class R, class... Parameters>
struct Invoker;

template <std::size_t I, class Parameter>
struct NthArgument : Argument<Parameter> {};

template <std::size_t... I, class Target, class R, class... Parameters>
struct Invoker<std::index_sequence<I...>, Target, R, Parameters...> : NthArgument<I, Parameters>... {
    static int Invoke([[maybe_unused]] lua_State* L, const Overload& overload, [[maybe_unused]] int first)
    {
        [[maybe_unused]] Invoker arguments;
        int read = 0;
        try {
            if (!(arguments.NthArgument<I, Parameters>::Read(L, first + read++) && ...))
                return -read;
            read = 0;

            Target target;
            std::memcpy(&target, overload.target, sizeof target);
            int results = 0;
            if constexpr (std::is_void_v<R>)
                std::invoke(target, arguments.NthArgument<I, Parameters>::Get()...);
            else
                results = PushResult<R>(L, std::invoke(target, arguments.NthArgument<I, Parameters>::Get()...));
            (arguments.NthArgument<I, Parameters>::PushOut(L), ...);
            return (results + ... + Argument<Parameters>::kIsOut);
        } catch (ValueError& error) {
            LocateWrongValue(L, error, overload, first, read);
            throw;
        }
    }
};

template <class R>
inline constexpr TypeName kTypeName = &Convert<std::remove_cvref_t<R>>::Name;
template <>
inline constexpr TypeName kTypeName<void> = nullptr;

template <class... Parameters>
inline constexpr std::array<TypeName, sizeof...(Parameters)> kTypeNames{kTypeName<Parameters>...};

/// The parameters up to the last that a call must pass: all but out parameters, the rest and the defaults.
template <class... Parameters>
constexpr int NeededArguments()
{
    constexpr bool needed[] = {
        false, !(Argument<Parameters>::kIsOut || std::is_same_v<std::remove_cvref_t<Parameters>, LuaValues>)...};
    int count = 0;
    for (int i = 1; i < static_cast<int>(std::size(needed)); ++i)
        if (needed[i])
            count = i;
    return count;
}

/// `target` is small and plain: a pointer to a function or member, or a functor around one.
template <class R, class... Parameters, class Target>
Overload MakeOverload(Target target)
{
    static_assert(std::is_trivially_copyable_v<Target> && sizeof target <= sizeof Overload::target);
    constexpr bool takesRest = (std::is_same_v<std::remove_cvref_t<Parameters>, LuaValues> || ...);
    Overload overload{
        .invoke = &Invoker<std::index_sequence_for<Parameters...>, Target, R, Parameters...>::Invoke,
        .maxArguments = takesRest ? std::numeric_limits<int>::max() : static_cast<int>(sizeof...(Parameters)),
        .minArguments = NeededArguments<Parameters...>(),
        .parameters = kTypeNames<Parameters...>,
        .result = kTypeName<R>,
    };
    std::memcpy(overload.target, &target, sizeof target);
    return overload;
}

/// Calls the function at the bottom of the stack with all that lies above it.
template <class R>
R CallOnStack(lua_State* L)
{
    LuaRuntime::Of(L).CallScript();
    if constexpr (!std::is_void_v<R>)
        return ReadValue<R>(L, 1);
}

} // namespace dischost::detail
