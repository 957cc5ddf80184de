/*
 * Keeps script values alive through slots in Lua's registry. Copies of a reference share one
 * anchor, and the last to go queues its slot on the lease, for a later Collect to free. Reads go
 * through With, which puts the value at stack index 1 inside a protected call.
 */
#include "script/LuaRef.h"

#include "script/Convert.h"
#include "script/LuaRuntime.h"

namespace dischost {

struct LuaRef::Anchor {
    std::weak_ptr<LuaRuntime> runtime;
    std::shared_ptr<LuaRuntime::Lease> lease;
    int index;
    const void* address;

    // Only queues the slot: the last copy may go on another thread, or after the state has closed.
    ~Anchor() { lease->Release(index); }
};

LuaRef::LuaRef(lua_State* L, int index)
{
    if (lua_isnoneornil(L, index))
        return;
    LuaRuntime& runtime = LuaRuntime::Of(L);
    runtime.lease()->Collect(L);
    const void* address = lua_topointer(L, index);
    lua_pushvalue(L, index);
    const int slot = luaL_ref(L, LUA_REGISTRYINDEX);
    anchor_.reset(new Anchor{runtime.weak_from_this(), runtime.lease(), slot, address});
}

LuaRef::operator bool() const
{
    return anchor_ && !anchor_->lease->ended;
}

const void* LuaRef::address() const
{
    return *this ? anchor_->address : nullptr;
}

std::string LuaRef::ToString() const
{
    std::string text = "nil";
    With([&](lua_State* L) {
        lua_getglobal(L, "tostring");
        lua_insert(L, 1);
        text = detail::CallOnStack<std::string>(L);
    });
    return text;
}

void LuaRef::Push(lua_State* L) const
{
    // A slot number has meaning only in its own state's registry: slot 7 of another state could
    // hold an unrelated value, so a foreign reference becomes nil.
    if (*this && anchor_->lease == LuaRuntime::Of(L).lease())
        lua_rawgeti(L, LUA_REGISTRYINDEX, anchor_->index);
    else
        lua_pushnil(L);
}

void LuaRef::With(const std::function<void(lua_State*)>& body) const
{
    if (!*this)
        return;
    // The script may end the state or drop this very reference, so neither is relied on once it runs.
    anchor_->runtime.lock()->Protected([&](lua_State* L) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, anchor_->index);
        body(L);
    });
}

int LuaTableRef::Length() const
{
    int length = 0;
    With([&](lua_State* L) { length = static_cast<int>(lua_objlen(L, 1)); });
    return length;
}

std::vector<std::pair<LuaValue, LuaValue>> LuaTableRef::Pairs() const
{
    std::vector<std::pair<LuaValue, LuaValue>> pairs;
    With([&](lua_State* L) {
        // Table, key and value lie at 1, 2 and 3; the pop takes the value alone, as lua_next needs
        // the key to go on.
        for (lua_pushnil(L); lua_next(L, 1); lua_pop(L, 1))
            pairs.emplace_back(ReadValue<LuaValue>(L, 2), ReadValue<LuaValue>(L, 3));
    });
    return pairs;
}

LuaFunctionRef LuaTableRef::Function(std::string_view function) const
{
    const LuaValue value = Get(function);
    return value.If<LuaFunctionRef>() ? *value.If<LuaFunctionRef>() : LuaFunctionRef();
}

} // namespace dischost
