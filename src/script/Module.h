#pragma once

#include "engine/base/Global.h"
#include "script/Convert.h"

namespace dischost {

/// In `Defaults`, a parameter that must be given although later ones may be left out. One that takes nil may be nil.
struct Required {};
inline constexpr Required kRequired;

/// In `Defaults`, the value of a parameter that must be given, for when it is given as nil: `IfNil("")`.
template <class T>
struct IfNil {
    explicit IfNil(T value) : value(std::move(value)) {}

    T value;
};

/// The values of a function's last parameters, for when a script leaves them out or passes nil. Each must be one that
/// its parameter takes from a script: a default that the parameter would refuse, such as nil for a number, does not
/// build. A call must pass the parameters up to the last `Required` or `IfNil` one; leaving out one of those is an
/// error, as it is for the parameters without a default.
template <class... Ts>
struct Defaults {
    explicit Defaults(Ts... values) : values(std::move(values)...) {}

    std::tuple<Ts...> values;
};

/// One of several functions of a name: `Pick<int, float>(&Class::Function)`.
template <class... Parameters>
struct Picker {
    // clang-format off
    template <class R> constexpr auto operator()(R (*f)(Parameters...)) const { return f; }
    template <class R, class C> constexpr auto operator()(R (C::*f)(Parameters...)) const { return f; }
    template <class R, class C> constexpr auto operator()(R (C::*f)(Parameters...) const) const { return f; }
    // clang-format on
};

template <class... Parameters>
inline constexpr Picker<Parameters...> Pick;

namespace detail {

/// The parameters of a function as a tuple type, and whether it is a member, which takes its object apart.
template <class F>
struct ParametersOf : ParametersOf<decltype(+std::declval<F>())> {};
template <class R, class... Ps>
struct ParametersOf<R (*)(Ps...)> {
    using Type = std::tuple<Ps...>;
    static constexpr bool kIsMember = false;
};
template <class R, class C, class... Ps>
struct ParametersOf<R (C::*)(Ps...)> : ParametersOf<R (*)(Ps...)> {
    static constexpr bool kIsMember = true;
};
template <class R, class C, class... Ps>
struct ParametersOf<R (C::*)(Ps...) const> : ParametersOf<R (C::*)(Ps...)> {};

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

/// What reads nil as a value of its own rather than refusing it.
template <class T>
inline constexpr bool kTakesNil =
    std::is_pointer_v<T> || kIsOptional<T> || std::is_same_v<T, LuaTableRef> || std::is_same_v<T, LuaFunctionRef> ||
    std::is_same_v<T, LuaValue> || std::is_same_v<T, Slot>;
template <class S>
inline constexpr bool kTakesNil<std::function<S>> = true;
template <class T>
inline constexpr bool kTakesNil<Handle<T>> = true;
template <class T>
inline constexpr bool kTakesNil<std::shared_ptr<T>> = BoundClass<T>;

template <class T>
inline constexpr bool kIsIfNil = false;
template <class T>
inline constexpr bool kIsIfNil<IfNil<T>> = true;

/// Whether a parameter of type `P` takes the default value `D` as a script would pass it.
template <class P, class D>
constexpr bool DefaultFits()
{
    if constexpr (kIsIfNil<D>)
        return DefaultFits<P, decltype(D::value)>();
    else if constexpr (std::is_same_v<D, Required>)
        return true;
    else if constexpr (std::is_same_v<D, std::nullptr_t>)
        return kTakesNil<P>;
    else if constexpr (kIsOptional<P>)
        return DefaultFits<typename P::value_type, D>();
    else if constexpr (std::is_same_v<P, bool> || std::is_same_v<D, bool>)
        return std::is_same_v<P, D>;
    else if constexpr (std::is_arithmetic_v<P>)
        return std::is_arithmetic_v<D> && !(std::is_integral_v<P> && std::is_floating_point_v<D>);
    else if constexpr (std::is_enum_v<P> || std::is_enum_v<D>)
        return std::is_same_v<P, D>;
    else
        return std::is_convertible_v<D, P>;
}

using Pusher = std::function<void(lua_State*)>;

/// The defaults of a call's last parameters, and how many of them the call must still pass.
struct DefaultList {
    std::vector<Pusher> pushers; ///< none for a `Required` one
    std::size_t given = 0;
};

template <class D>
inline constexpr bool kMustBeGiven = std::is_same_v<D, Required> || kIsIfNil<D>;

/// The defaults of the last parameters of `Parameters`, a tuple type.
template <class Parameters, class... Ds, std::size_t... I>
DefaultList Pushers(const Defaults<Ds...>& defaults, std::index_sequence<I...>)
{
    constexpr std::size_t count = std::tuple_size_v<Parameters>;
    static_assert(sizeof...(Ds) <= count, "more defaults than parameters");
    constexpr std::size_t first = count - sizeof...(Ds);
    static_assert((DefaultFits<std::remove_cvref_t<std::tuple_element_t<first + I, Parameters>>, Ds>() && ...),
                  "a default that its parameter refuses");
    [[maybe_unused]] const auto pusher = [](const auto& value) -> Pusher {
        using D = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<D, Required>)
            return nullptr;
        else if constexpr (kIsIfNil<D>)
            return [value = value.value](lua_State* L) { PushValue(L, value); };
        else
            return [value](lua_State* L) { PushValue(L, value); };
    };
    std::size_t given = 0;
    ((given = kMustBeGiven<Ds> ? I + 1 : given), ...);
    return {{pusher(std::get<I>(defaults.values))...}, given};
}

template <class T>
struct DropFirst {
    using Type = T;
};
template <class First, class... Rest>
struct DropFirst<std::tuple<First, Rest...>> {
    using Type = std::tuple<Rest...>;
};

/// The defaults of a function bound as a method (`hasSelf`) or as a static function.
template <bool hasSelf, class F, class... Ds>
DefaultList DefaultsOf(const Defaults<Ds...>& defaults)
{
    using Signature = ParametersOf<F>;
    using All = typename Signature::Type;
    using Parameters = std::conditional_t<hasSelf && !Signature::kIsMember, typename DropFirst<All>::Type, All>;
    return Pushers<Parameters>(defaults, std::index_sequence_for<Ds...>());
}

/// Reaches a member of `Global<C>()`.
template <class C, class Target, class R, class... Parameters>
struct OnGlobal {
    Target target;
    R operator()(Parameters... arguments) const
    {
        return std::invoke(target, Global<C>(), std::forward<Parameters>(arguments)...);
    }
};

template <class C, class M>
struct AssignTo {
    M C::*member;
    void operator()(C& object, M value) const { object.*member = std::move(value); }
};

/// Overloads that take a `Self` first, or for void work on the Global.
template <class Self>
struct Bind {
    template <class C, class R, class... Parameters, class Target>
    static Overload Member(Target target)
    {
        if constexpr (std::is_void_v<Self>)
            return MakeOverload<R, Parameters...>(OnGlobal<C, Target, R, Parameters...>{target});
        else
            return MakeOverload<R, Self&, Parameters...>(target);
    }

    // clang-format off
    template <class R, class... Ps> static Overload Call(R (*f)(Ps...)) { return MakeOverload<R, Ps...>(f); }
    template <class R, class C, class... Ps> static Overload Call(R (C::*f)(Ps...)) { return Member<C, R, Ps...>(f); }
    template <class R, class C, class... Ps>
    static Overload Call(R (C::*f)(Ps...) const) { return Member<C, R, Ps...>(f); }
    template <class C, class M> requires std::is_object_v<M>
    static Overload Call(M C::*m) { return Member<C, const M&>(m); }
    template <class Lambda> requires std::is_class_v<Lambda>
    static Overload Call(Lambda lambda) { return Call(+lambda); }
    template <class C, class M> static Overload Assign(M C::*m) { return Member<C, void, M>(AssignTo<C, M>{m}); }
    // clang-format on
};

/// `declared` is the member's name, or its name and its parameters' names: "Connect(ip, port)".
void AddCall(ClassInfo& info, std::string_view declared, bool hasSelf, Overload call, DefaultList defaults);
void AddField(ClassInfo& info, std::string_view name, bool hasSelf, Overload get, Overload set = {});
void AddConstant(ClassInfo& info, std::string_view name, TypeName type, Pusher value);
void AddEnumValues(ClassInfo& info, const EnumTable& values);

} // namespace detail

/// Declares the members of a class, one to a line. A function can be a pointer to a function or member, or a lambda
/// without captures; "script/Convert.h" says what its parameters can be. Binding a function's name again adds an
/// overload, and the first that fits is called. A function's name carries the names of the parameters that scripts
/// pass, for the reference: "SetParent(parent, worldPositionStays)".
template <class T>
class ClassBinder {
    using Own = detail::Bind<T>;
    using Static = detail::Bind<void>;

public:
    explicit ClassBinder(ClassInfo& info) : info_(info) {}

    /// `Class.New(...)`, with the names of its parameters, "a, b". An object that is made in another way has a
    /// `Function("New(...)", ...)`.
    template <class... Parameters, class... Ds>
    ClassBinder& Constructor(std::string_view names, Defaults<Ds...> defaults = Defaults<>())
    {
        const auto make = [](Parameters... arguments) {
            return std::make_shared<T>(std::forward<Parameters>(arguments)...);
        };
        return Function("New(" + std::string(names) + ")", make, std::move(defaults));
    }

    template <class... Parameters>
    ClassBinder& Constructor()
    {
        return Constructor<Parameters...>("");
    }

    /// `object:Name(...)`. A free function takes the object first. "__add", "__eq", "__len" and kin are operators.
    template <class F, class... Ds>
    ClassBinder& Method(std::string_view name, F function, Defaults<Ds...> defaults = Defaults<>())
    {
        detail::AddCall(info_, name, true, Own::Call(function), detail::DefaultsOf<true, F>(defaults));
        return *this;
    }

    /// `Class.Name(...)`. Here and in the static fields, a pointer to a member of `C` means that of `Global<C>()`.
    template <class F, class... Ds>
    ClassBinder& Function(std::string_view name, F function, Defaults<Ds...> defaults = Defaults<>())
    {
        detail::AddCall(info_, name, false, Static::Call(function), detail::DefaultsOf<false, F>(defaults));
        return *this;
    }

    /// `object.name`, a data member.
    template <class M>
    ClassBinder& Field(std::string_view name, M member)
    {
        detail::AddField(info_, name, true, Own::Call(member), Own::Assign(member));
        return *this;
    }

    /// The getter can be a data member too.
    template <class Get, class Set>
    ClassBinder& Property(std::string_view name, Get get, Set set)
    {
        detail::AddField(info_, name, true, Own::Call(get), Own::Call(set));
        return *this;
    }

    template <class Get>
    ClassBinder& ReadOnly(std::string_view name, Get get)
    {
        detail::AddField(info_, name, true, Own::Call(get));
        return *this;
    }

    /// `Class.name`.
    template <class M>
    ClassBinder& StaticField(std::string_view name, M member)
    {
        detail::AddField(info_, name, false, Static::Call(member), Static::Assign(member));
        return *this;
    }

    template <class Get, class Set>
    ClassBinder& StaticProperty(std::string_view name, Get get, Set set)
    {
        detail::AddField(info_, name, false, Static::Call(get), Static::Call(set));
        return *this;
    }

    template <class Get>
    ClassBinder& StaticReadOnly(std::string_view name, Get get)
    {
        detail::AddField(info_, name, false, Static::Call(get));
        return *this;
    }

    template <class V>
    ClassBinder& Constant(std::string_view name, V value)
    {
        detail::AddConstant(info_, name, detail::kTypeName<V>, [value](lua_State* L) { PushValue(L, value); });
        return *this;
    }

    /// A read-only static field that is `Global<T>()`.
    ClassBinder& Instance(std::string_view name = "Instance")
    {
        return StaticReadOnly(name, [] { return Unowned(Global<T>()); });
    }

    /// `object[key]`, for any key that is no member's name.
    template <class Get, class Set>
    ClassBinder& Indexer(Get get, Set set)
    {
        Method("[](key)", get);
        info_.members.at("[]").setters.emplace_back(Own::Call(set)).hasSelf = true;
        return *this;
    }

    /// Keeps the class out of its path until a script requires it by its dotted name.
    ClassBinder& Lazy()
    {
        info_.isLazy = true;
        return *this;
    }

    /// A second name in the same path.
    ClassBinder& Alias(std::string_view name)
    {
        info_.alias = name;
        return *this;
    }

private:
    ClassInfo& info_;
};

/// A path of the binding table: the global table, or one below it.
class Module {
public:
    explicit Module(BindingTable& table, std::string path = "") : table_(table), path_(std::move(path)) {}

    /// The path below this one; `name` may be dotted.
    Module Path(std::string_view name) const
    {
        return Module(table_, (path_.empty() ? "" : path_ + ".") + std::string(name));
    }

    /// `Base`, which need not be the direct one, must have been bound before; the bases of a class derived from Object
    /// must lead there. Naming a class again adds to it.
    template <class T, class Base = void>
    ClassBinder<T> Class(std::string_view name) const
    {
        ClassInfo& info = table_.Open(path_, name, &typeid(T));
        if constexpr (std::derived_from<T, Object>)
            info.fromObject = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
        if constexpr (!std::is_void_v<Base>) {
            if (!info.base)
                table_.Inherit(info, typeid(Base));
            info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
            info.fromBase = []([[maybe_unused]] void* p) -> void* {
                if constexpr (std::is_polymorphic_v<Base>)
                    return dynamic_cast<T*>(static_cast<Base*>(p));
                return nullptr;
            };
        }
        return ClassBinder<T>(info);
    }

    /// A class with static members only.
    ClassBinder<void> Static(std::string_view name) const
    {
        return ClassBinder<void>(table_.Open(path_, name, nullptr));
    }

    /// Its values, and `IntToEnum`.
    template <class E>
    void Enum(std::string_view name) const
    {
        Static(name).Function("IntToEnum(value)", [](E value) { return value; });
        detail::AddEnumValues(table_.Open(path_, name, nullptr), EnumTableOf(E{}));
    }

    /// A function that makes a callback of a script function, or of one and a table to be its first argument.
    void Callback(std::string_view name) const { table_.callbacks.push_back({path_, std::string(name)}); }

private:
    BindingTable& table_;
    std::string path_;
};

} // namespace dischost
