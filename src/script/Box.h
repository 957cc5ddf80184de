#pragma once

#include "engine/base/Object.h"
#include "script/BindingTable.h"

#include <lua.hpp>

#include <cstdint>

namespace dischost::detail {

/// The script value of a host object.
struct Box {
    static constexpr std::uint64_t kMark = 0xd15c'0b1e'c7b0'0c5e;

    std::uint64_t mark = kMark;
    const ClassInfo* type = nullptr;
    void* pointer = nullptr; ///< to a `type`; null once the script value is collected
    Object* object = nullptr;
    bool isWeak = false;
    std::shared_ptr<void> owner;
    std::weak_ptr<void> life;

    bool IsAlive() const { return pointer && !(isWeak && life.expired()) && !(object && object->IsDestroyed()); }

    /// Whether it is of that class or one derived from it, destroyed or not.
    bool IsOf(const std::type_info& wanted) const
    {
        for (const ClassInfo* info = type; info; info = info->base)
            if (info->type == &wanted)
                return true;
        return false;
    }

    /// Null if it is destroyed or of another class.
    void* As(const std::type_info& wanted) const
    {
        if (!IsAlive())
            return nullptr;
        void* address = pointer;
        for (const ClassInfo* info = type; info->type != &wanted; info = info->base) {
            if (!info->base)
                return nullptr;
            address = info->toBase(address);
        }
        return address;
    }
};

/// Null for any other value.
inline Box* ToBox(lua_State* L, int index)
{
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    return box && lua_objlen(L, index) == sizeof(Box) && box->mark == Box::kMark ? box : nullptr;
}

/// A host object on its way to a script.
struct Boxing {
    const void* identity;
    const std::type_info* type;
    void* pointer; ///< to a `type`
    Object* object = nullptr;
    std::shared_ptr<void> owner;
};

/// Pushes the script value that the object has already, or makes one of its most derived bound class.
void PushBox(lua_State* L, Boxing boxing);

/// Pushes the script value of the `type` with that identity, if it has one.
bool PushKnownBox(lua_State* L, const void* identity, const std::type_info& type);

} // namespace dischost::detail
