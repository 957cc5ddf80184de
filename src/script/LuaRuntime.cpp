#include "script/LuaRuntime.h"

#include "engine/base/ScopeExit.h"
#include "script/LuaRef.h"

#include <lua.hpp>

#include <cstring>

namespace dischost {
namespace {

/// LuaJIT does not limit the C stack, on which every call between host and script lies.
constexpr int kMaxCallDepth = 100;

int Trampoline(lua_State* L)
{
    const auto& body = *static_cast<const std::function<void(lua_State*)>*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    return Guarded(L, [&] {
        body(L);
        return 0;
    });
}

int AddTraceback(lua_State* L)
{
    if (!lua_isstring(L, 1) && !(luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1)))
        lua_pushfstring(L, "(an error that is a %s)", luaL_typename(L, 1));
    const char* message = lua_tostring(L, -1);
    // An error that has passed through the host has the traceback of its origin.
    if (!std::strstr(message, "\nstack traceback:"))
        luaL_traceback(L, L, message, 1);
    return 1;
}

void NewRegistryTable(lua_State* L, int slot, const char* mode = nullptr)
{
    lua_newtable(L);
    if (mode) {
        lua_newtable(L);
        lua_pushstring(L, mode);
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
    }
    lua_rawseti(L, LUA_REGISTRYINDEX, slot);
}

} // namespace

void LuaRuntime::Lease::Release(int index)
{
    const std::lock_guard lock(mutex_);
    released_.push_back(index);
    hasReleased_ = true;
}

void LuaRuntime::Lease::Collect(lua_State* L)
{
    if (!hasReleased_)
        return;
    const std::lock_guard lock(mutex_);
    for (const int index : released_)
        luaL_unref(L, LUA_REGISTRYINDEX, index);
    released_.clear();
    hasReleased_ = false;
}

LuaRuntime::LuaRuntime() : state_(luaL_newstate())
{
    lua_State* L = state_;
    if (!L)
        throw std::bad_alloc();
    luaL_openlibs(L);
    lua_pushlightuserdata(L, this);
    lua_rawseti(L, LUA_REGISTRYINDEX, registry::kRuntime);
    lua_pushcfunction(L, Trampoline);
    lua_rawseti(L, LUA_REGISTRYINDEX, registry::kTrampoline);
    lua_pushcfunction(L, AddTraceback);
    lua_rawseti(L, LUA_REGISTRYINDEX, registry::kTraceback);
    NewRegistryTable(L, registry::kObjects, "v");
    NewRegistryTable(L, registry::kMetatables);
    NewRegistryTable(L, registry::kClassTables);
    int slot = registry::kValueClasses;
    for (const char* name : kValueClassNames) {
        NewRegistryTable(L, slot);
        lua_rawgeti(L, LUA_REGISTRYINDEX, slot++);
        lua_setglobal(L, name);
    }
}

LuaRuntime::~LuaRuntime()
{
    lease_->ended = true;
    lua_close(state_);
}

LuaRuntime& LuaRuntime::Of(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, registry::kRuntime);
    auto* runtime = static_cast<LuaRuntime*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *runtime;
}

void LuaRuntime::Protected(const std::function<void(lua_State*)>& body)
{
    lua_State* L = state_;
    if (depth_ == kMaxCallDepth || !lua_checkstack(L, LUA_MINSTACK))
        throw std::runtime_error("calls between the host and the scripts nest too deeply");
    const auto keepOpen = shared_from_this();
    const int top = lua_gettop(L);
    ++depth_;
    const ScopeExit restore([&] {
        --depth_;
        lua_settop(L, top);
    });

    lease_->Collect(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, registry::kTraceback);
    lua_rawgeti(L, LUA_REGISTRYINDEX, registry::kTrampoline);
    lua_pushlightuserdata(L, const_cast<std::function<void(lua_State*)>*>(&body));
    if (lua_pcall(L, 1, 0, top + 1) != 0)
        throw ScriptError(lua_isstring(L, -1) ? lua_tostring(L, -1) : "error in error handling");
}

int Guarded(lua_State* L, const std::function<int()>& body)
{
    try {
        return body();
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return lua_error(L);
}

} // namespace dischost
