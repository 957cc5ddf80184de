/*
 * Converts host objects, which scripts hold as boxes, to and from bound classes, raw pointers,
 * handles and shared pointers. Classes derived from `Object` are pushed by `PushObject`, others by
 * `PushBox`; reads go through `ToObject`, which checks life and class. The pointer forms take nil
 * or a destroyed object as null, while the plain class needs a live one.
 */
#pragma once

#include "script/ByteArray.h"
#include "script/ConvertValues.h"
#include "script/Dispatch.h"

/// Include "script/Convert.h", which says what all this is.
namespace dischost {
namespace detail {

template <class T>
T* ToObject(lua_State* L, int index)
{
    const Box* box = ToBox(L, index);
    // `As` has already moved the address to the `T` part of the object, so the cast from `void*`
    // holds even where a base lies at an offset.
    return box ? static_cast<T*>(box->As(typeid(T))) : nullptr;
}

/// A destroyed object stands for none where one may be absent, as it compares equal to nil on the host's side.
template <class T>
bool IsDestroyed(lua_State* L, int index)
{
    // `ToObject` gives null for a dead box whatever its class, so `IsOf` is asked too: a destroyed
    // object of an unrelated class is still refused.
    const Box* box = ToBox(L, index);
    return box && !box->IsAlive() && box->IsOf(typeid(T));
}

void PushObject(lua_State* L, const Object* object);

template <class T>
void PushShared(lua_State* L, const std::shared_ptr<T>& shared)
{
    // The const comes off so that the pointer fits a `shared_ptr<void>`, which below shares the
    // ownership of `shared`.
    auto* pointer = const_cast<std::remove_const_t<T>*>(shared.get());
    if constexpr (std::derived_from<T, Object>)
        PushObject(L, pointer);
    else if (!pointer)
        lua_pushnil(L);
    else
        PushBox(L, {pointer, &typeid(T), pointer, nullptr, std::shared_ptr<void>(shared, pointer)});
}

} // namespace detail

/// A type with no conversion of its own is a bound class.
template <class T>
struct Convert {
    static_assert(std::is_class_v<T>, "this type cannot pass between the host and the scripts");
    // The specialisations lack this member, which makes `BoundClass` false for them.
    static constexpr bool kIsBoundClass = true;

    static std::string Name(const BindingTable& table) { return table.NameOf(typeid(T)); }

    // An `Object` is pushed as itself, another class as a fresh copy, so what a script changes in
    // that copy does not reach the host's value.
    static void Push(lua_State* L, const T& value)
    {
        if constexpr (std::derived_from<T, Object>)
            detail::PushObject(L, &value);
        else
            detail::PushShared(L, std::make_shared<T>(value));
    }

    static bool Read(lua_State* L, int index, T& value)
    {
        const T* source = detail::ToObject<T>(L, index);
        if (source)
            value = *source;
        return source;
    }
};

template <class T>
concept BoundClass = Convert<std::remove_cvref_t<T>>::kIsBoundClass;

template <class T>
struct Convert<T*> {
    static std::string Name(const BindingTable& table) { return table.NameOf(typeid(T)) + "?"; }

    static void Push(lua_State* L, const T* pointer)
    {
        // A bare pointer carries no ownership for the box to hold, whereas an `Object` can supply
        // its own.
        static_assert(std::derived_from<T, Object>, "hand the scripts a shared pointer, or Unowned(...)");
        detail::PushObject(L, pointer);
    }

    static bool Read(lua_State* L, int index, T*& pointer)
    {
        pointer = detail::ToObject<T>(L, index);
        return pointer || lua_isnoneornil(L, index) || detail::IsDestroyed<T>(L, index);
    }
};

template <class T>
struct Convert<Handle<T>> : Convert<T*> {
    static void Push(lua_State* L, const Handle<T>& handle) { detail::PushObject(L, handle.get()); }
    static bool Read(lua_State* L, int index, Handle<T>& handle)
    {
        T* pointer = nullptr;
        const bool fits = Convert<T*>::Read(L, index, pointer);
        handle = pointer;
        return fits;
    }
};

template <class T>
struct Convert<std::shared_ptr<T>> : Convert<T*> {
    static void Push(lua_State* L, const std::shared_ptr<T>& shared) { detail::PushShared(L, shared); }
    static bool Read(lua_State* L, int index, std::shared_ptr<T>& shared)
    {
        T* pointer = nullptr;
        const bool fits = Convert<T*>::Read(L, index, pointer);
        const detail::Box* box = pointer ? detail::ToBox(L, index) : nullptr;
        // Shares the box's ownership but points at the `T` part. Locking a weak box works here
        // because `As` has just found `life` unexpired.
        shared = box ? std::shared_ptr<T>(box->isWeak ? box->life.lock() : box->owner, pointer) : nullptr;
        return fits;
    }
};

/// Hands the scripts an object that outlives their state, such as a Global.
template <class T>
std::shared_ptr<T> Unowned(T& object)
{
    // An empty owner means that nothing is counted or deleted, so `object` must outlive the result
    // and its copies.
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

/// A class that a script names by its table, as in `object:AddComponent(Engine.Camera)`.
struct ClassRef {
    const ClassInfo* info = nullptr;

    // A class without `fromObject` matches nothing. `info` must be set, as it is after a
    // successful `Read`.
    bool Matches(Object& object) const { return info->fromObject && info->fromObject(&object); }
};

template <>
struct Convert<ClassRef> {
    static std::string Name(const BindingTable&) { return "class"; }
    static bool Read(lua_State* L, int index, ClassRef& type) { return (type.info = detail::ToClass(L, index)); }
};

template <>
struct Convert<ByteArray> {
    static std::string Name(const BindingTable&) { return "ByteArray"; }
    static void Push(lua_State* L, const ByteArray& array)
    {
        detail::PushShared(L, std::make_shared<ByteArray>(array));
    }
    static bool Read(lua_State* L, int index, ByteArray& array);
};

} // namespace dischost
