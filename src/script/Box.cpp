/*
 * Turns host objects into Lua userdata and finds them again by identity. `PushBox` first asks
 * `PushKnownBox` for a stored value; failing that, it looks up the bound class, narrows it and
 * stores a new box in the registry table.
 */
#include "script/Box.h"

#include "engine/base/Error.h"
#include "script/Dispatch.h"
#include "script/LuaRuntime.h"

namespace dischost::detail {
namespace {

void Narrow(const ClassInfo*& info, void*& pointer)
{
    // The first derived class that takes the pointer wins, and the search goes on below it with
    // the converted pointer. Without a match both stay as they are.
    for (const ClassInfo* candidate : info->derived) {
        if (void* narrowed = candidate->fromBase(pointer)) {
            info = candidate;
            pointer = narrowed;
            return Narrow(info, pointer);
        }
    }
}

} // namespace

bool PushKnownBox(lua_State* L, const void* identity, const std::type_info& type)
{
    registry::Push(L, registry::kObjects);
    lua_pushlightuserdata(L, const_cast<void*>(identity));
    lua_rawget(L, -2);
    const auto* box = static_cast<Box*>(lua_touserdata(L, -1));
    // A stored box that is dead or of another class does not count, so `PushBox` makes a new one
    // that takes its place.
    const bool known = box && box->As(type);
    lua_remove(L, -2);
    if (!known)
        lua_pop(L, 1);
    return known;
}

void PushBox(lua_State* L, Boxing boxing)
{
    if (PushKnownBox(L, boxing.identity, *boxing.type))
        return;
    const ClassInfo* info = LuaRuntime::Of(L).bindings->Find(*boxing.type);
    if (!info)
        Fail("the class {} is not bound", boxing.type->name());
    Narrow(info, boxing.pointer);

    // Any of Lua's allocations may raise, so the box owns nothing until its finaliser is in place.
    Box& box = *new (lua_newuserdata(L, sizeof(Box))) Box{.type = info, .object = boxing.object};
    PushMetatable(L, *info);
    lua_setmetatable(L, -2);
    box.pointer = boxing.pointer;
    // The scene decides how long its objects live, so the box just watches those; others it keeps
    // alive itself.
    box.isWeak = boxing.object && boxing.object->IsOwnedByScene();
    if (box.isWeak)
        box.life = boxing.owner;
    else
        box.owner = std::move(boxing.owner);

    registry::Push(L, registry::kObjects);
    lua_pushlightuserdata(L, const_cast<void*>(boxing.identity));
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

} // namespace dischost::detail
