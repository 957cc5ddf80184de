#include "script/LuaRuntime.h"

#include "engine/base/ScopeExit.h"
#include "script/Convert.h"
#include "script/LuaRef.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

namespace dischost {
namespace {

struct ProtectedCall {
    const std::function<void(lua_State*)>& body;
    /// Passes the error by, so that it keeps what it knows and gains no traceback of the host's own stack.
    std::exception_ptr wrongValue;
};

int Trampoline(lua_State* L)
{
    auto& call = *static_cast<ProtectedCall*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    return Guarded(L, [&] {
        try {
            call.body(L);
        } catch (const ValueError&) {
            call.wrongValue = std::current_exception();
            throw;
        }
        return 0;
    });
}

int AddTraceback(lua_State* L)
{
    LuaRuntime::Of(L).PushReport(L, L, 1);
    return 1;
}

/// Replaces `coroutine.running`: to the scripts, the threads on which the host calls them are the main thread.
int RunningCoroutine(lua_State* L)
{
    if (LuaRuntime::Of(L).IsHostThread(L) || lua_pushthread(L))
        lua_pushnil(L);
    return 1;
}

/// Replaces `coroutine.yield`: a yield on such a thread would leave the script's call altogether, past any `pcall`, so
/// it is an error there, as on the main thread.
int Yield(lua_State* L)
{
    if (LuaRuntime::Of(L).IsHostThread(L)) {
        lua_pushliteral(L, "attempt to yield from outside a coroutine");
        RaiseError(L);
    }
    return lua_yield(L, lua_gettop(L));
}

int DoNothing(lua_State*)
{
    return 0;
}

void NewRegistryTable(lua_State* L, int place, const char* mode = nullptr)
{
    lua_newtable(L);
    if (mode) {
        lua_newtable(L);
        lua_pushstring(L, mode);
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
    }
    registry::Set(L, place);
}

/// The keys of the registry's places: one byte each, whose addresses are all that counts.
char places[registry::kValueClasses + std::size(kValueClassNames)];

/// The type of what each place holds. That of kRaised varies.
int TypeAt(int place)
{
    switch (place) {
    case registry::kRuntime: return LUA_TLIGHTUSERDATA;
    case registry::kTrampoline:
    case registry::kTraceback:
    case registry::kReenter: return LUA_TFUNCTION;
    case registry::kRaised: return LUA_TNONE;
    default: return LUA_TTABLE;
    }
}

// A script can still walk the registry and clear it. The host's own values therefore lie where no script reaches as
// well: in the metatable of light userdata, which `getmetatable` hides and `debug` may not change. It holds a copy of
// each place, at its number from 1, and the threads of the calls into the scripts, after them.
void PushHidden(lua_State* L)
{
    lua_pushlightuserdata(L, nullptr);
    if (!lua_getmetatable(L, -1))
        throw std::logic_error("the host's values in the Lua state are lost");
    lua_remove(L, -2);
}

void KeepPlaces(lua_State* L)
{
    lua_pushlightuserdata(L, nullptr);
    lua_createtable(L, std::ssize(places), 1);
    for (int place = 0; place < std::ssize(places); ++place) {
        registry::Push(L, place);
        lua_rawseti(L, -2, place + 1);
    }
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

void RestorePlaces(lua_State* L)
{
    PushHidden(L);
    // The copy of kRaised is of the start, older than any error.
    for (int place = 0; place < std::ssize(places); ++place) {
        if (place == registry::kRaised)
            continue;
        lua_pushlightuserdata(L, &places[place]);
        lua_rawgeti(L, -2, place + 1);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_pop(L, 1);
}

} // namespace

namespace registry {

void Push(lua_State* L, int place)
{
    lua_pushlightuserdata(L, &places[place]);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_type(L, -1) == TypeAt(place) || place == kRaised) [[likely]]
        return;
    lua_pop(L, 1);
    RestorePlaces(L);
    lua_pushlightuserdata(L, &places[place]);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

void Set(lua_State* L, int place)
{
    lua_pushlightuserdata(L, &places[place]);
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

} // namespace registry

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
    registry::Set(L, registry::kRuntime);
    lua_pushcfunction(L, Trampoline);
    registry::Set(L, registry::kTrampoline);
    lua_pushcfunction(L, AddTraceback);
    registry::Set(L, registry::kTraceback);
    lua_pushcfunction(L, DoNothing);
    registry::Set(L, registry::kReenter);
    lua_getglobal(L, "coroutine");
    lua_pushcfunction(L, RunningCoroutine);
    lua_setfield(L, -2, "running");
    lua_pushcfunction(L, Yield);
    lua_setfield(L, -2, "yield");
    lua_pop(L, 1);
    NewRegistryTable(L, registry::kObjects, "v");
    NewRegistryTable(L, registry::kMetatables);
    NewRegistryTable(L, registry::kClassTables);
    int slot = registry::kValueClasses;
    for (const char* name : kValueClassNames) {
        NewRegistryTable(L, slot);
        registry::Push(L, slot++);
        lua_setglobal(L, name);
    }
    KeepPlaces(L);
}

LuaRuntime::~LuaRuntime()
{
    lease_->ended = true;
    lua_close(state_);
}

LuaRuntime& LuaRuntime::Of(lua_State* L)
{
    registry::Push(L, registry::kRuntime);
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
        lua_settop(L, top);
        if (--depth_ == 0 && raisedReport_) {
            raisedReport_.reset();
            lua_pushnil(L);
            registry::Set(L, registry::kRaised);
        }
    });

    lease_->Collect(L);
    registry::Push(L, registry::kTraceback);
    registry::Push(L, registry::kTrampoline);
    ProtectedCall call{body, nullptr};
    lua_pushlightuserdata(L, &call);
    if (lua_pcall(L, 1, 0, top + 1) == 0)
        return;
    if (call.wrongValue)
        std::rethrow_exception(call.wrongValue);
    if (!lua_isstring(L, -1))
        throw ScriptError("error in error handling");
    const std::string_view report = lua_tostring(L, -1);
    // The message handler took note of the value, unless the error arose in the handler itself.
    if (!raisedReport_ || *raisedReport_ != report)
        throw ScriptError(std::string(report));
    registry::Push(L, registry::kRaised);
    throw ScriptError(std::string(report), std::make_shared<const LuaValue>(ReadValue<LuaValue>(L, -1)));
}

// On a thread of its own, whose stack is still there after an error. A message handler would find no room to run in
// when the error is an overflow.
void LuaRuntime::CallScript()
{
    lua_State* L = state_;
    lua_State*& thread = threads_[depth_ - 1];
    if (!thread || lua_status(thread) != 0) {
        PushHidden(L);
        thread = lua_newthread(L);
        lua_rawseti(L, -2, static_cast<int>(std::size(places)) + depth_);
        lua_pop(L, 1);
    }
    const int count = lua_gettop(L);
    lua_xmove(L, thread, count);
    const int status = lua_resume(thread, count - 1);
    if (status == 0)
        return lua_xmove(thread, L, lua_gettop(thread));

    if (status == LUA_YIELD)
        lua_pushliteral(L, "attempt to yield or wait outside a coroutine or task");
    else
        lua_xmove(thread, L, 1);
    // The error goes on as it was raised, with the report that has the traceback of the thread.
    PushReport(L, thread, 0);
    throw ScriptError(lua_tostring(L, -1), std::make_shared<const LuaValue>(ReadValue<LuaValue>(L, -2)));
}

void LuaRuntime::PushRaised(lua_State* L, const ScriptError& error)
{
    if (!error.raised) {
        lua_pushstring(L, error.what());
        return;
    }
    PushValue(L, *error.raised);
    lua_pushvalue(L, -1);
    registry::Set(L, registry::kRaised);
    raisedReport_ = error.what();
}

const std::string* LuaRuntime::ReportOf(lua_State* L, int index) const
{
    if (!raisedReport_)
        return nullptr;
    index = index < 0 ? lua_gettop(L) + 1 + index : index;
    registry::Push(L, registry::kRaised);
    const bool isKnown = lua_rawequal(L, index, -1);
    lua_pop(L, 1);
    return isKnown ? &*raisedReport_ : nullptr;
}

void LuaRuntime::PushReport(lua_State* L, lua_State* origin, int level)
{
    const int error = lua_gettop(L);
    if (ReportOf(L, error)) {
        // A copy, since the collector that the push may run can start a finaliser.
        const std::string report = *raisedReport_;
        lua_pushlstring(L, report.data(), report.size());
        return;
    }
    // A copy, which lua_tostring may turn into a text.
    lua_pushvalue(L, error);
    if (!lua_isstring(L, -1) && !(luaL_callmeta(L, error, "__tostring") && lua_isstring(L, -1)))
        lua_pushfstring(L, "(an error that is a %s)", luaL_typename(L, error));
    const char* message = lua_tostring(L, -1);
    if (!std::strstr(message, "\nstack traceback:"))
        luaL_traceback(L, origin, message, level);
    lua_pushvalue(L, error);
    registry::Set(L, registry::kRaised);
    raisedReport_ = lua_tostring(L, -1);
    lua_insert(L, error + 1);
    lua_settop(L, error + 1);
}

void LuaRuntime::Apart(lua_State* L, const std::function<void()>& body)
{
    // Kept off the stack, which is the body's.
    registry::Push(L, registry::kRaised);
    const int raised = luaL_ref(L, LUA_REGISTRYINDEX);
    std::optional<std::string> report = std::exchange(raisedReport_, std::nullopt);
    body();
    raisedReport_ = std::move(report);
    if (raised == LUA_REFNIL)
        lua_pushnil(L);
    else
        lua_rawgeti(L, LUA_REGISTRYINDEX, raised);
    luaL_unref(L, LUA_REGISTRYINDEX, raised);
    registry::Set(L, registry::kRaised);
}

bool LuaRuntime::IsHostThread(const lua_State* L) const
{
    return std::find(threads_.begin(), threads_.end(), L) != threads_.end();
}

int Guarded(lua_State* L, const std::function<int()>& body)
{
    try {
        return body();
    } catch (const ScriptError& e) {
        LuaRuntime::Of(L).PushRaised(L, e);
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    } catch (...) {
        // An error that the VM raised by itself, out of memory say, with its value on top of the stack. It is
        // raised again below, where the record of the running coroutine is set right first.
    }
    RaiseError(L);
}

void RaiseError(lua_State* L)
{
    // When the stack is full, the function's own values make room: they are dropped by the error anyway.
    if (!lua_checkstack(L, 1)) {
        lua_replace(L, 1);
        lua_settop(L, 1);
    }
    registry::Push(L, registry::kReenter);
    if (lua_iscfunction(L, -1))
        lua_call(L, 0, 0);
    else
        lua_pop(L, 1);
    lua_error(L);
    std::abort(); // lua_error does not return
}

} // namespace dischost
