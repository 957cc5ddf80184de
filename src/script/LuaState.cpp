#include "script/LuaState.h"

#include "engine/assets/BuiltinFiles.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Component.h"
#include "script/Convert.h"

namespace dischost {
namespace {

/// Source text only: LuaJIT does not check bytecode, so a damaged file could crash it.
void PushChunk(lua_State* L, std::string_view code, std::string_view name)
{
    const std::string chunkName = "@" + std::string(name);
    if (luaL_loadbufferx(L, code.data(), code.size(), chunkName.c_str(), "t") != 0)
        RaiseError(L);
}

bool PushScript(lua_State* L, std::string_view name)
{
    const std::optional<std::string> code = LuaRuntime::Of(L).reader(name);
    if (code)
        PushChunk(L, *code, name);
    return code.has_value();
}

void PushExistingScript(lua_State* L, std::string_view name)
{
    if (!PushScript(L, name))
        Fail("there is no script \"{}\"", name);
}

int SearchScripts(lua_State* L)
{
    return Guarded(L, [L] {
        std::string_view name = luaL_checkstring(L, 1);
        if (name.ends_with(".lua") || name.ends_with(".txt"))
            name.remove_suffix(4);
        if (!PushScript(L, ReplaceAll(name, ".", "/")))
            lua_pushfstring(L, "\n\tno script '%s'", lua_tostring(L, 1));
        return 1;
    });
}

int LoadScript(lua_State* L)
{
    return Guarded(L, [L] {
        PushExistingScript(L, luaL_checkstring(L, 1));
        return 1;
    });
}

/// Scripts come from the reader alone, and get no way to native code.
constexpr std::string_view kRouteFiles = R"(
    local search, load = ...
    local loaders = package.loaders
    loaders[2], loaders[3], loaders[4] = search, nil, nil
    package.loadlib, package.preload.ffi = nil, nil
    function dofile(name) return load(name)() end
    function loadfile(name)
        local ok, chunk = pcall(load, name)
        if ok then return chunk end
        return nil, chunk
    end
)";

/// Runs the finaliser that the stand-in of a metatable holds (upvalue 1), inside a protected call: an error that
/// left a finaliser would surface at whatever allocation ran the collector, past any `pcall` of the script there.
int RunFinaliser(lua_State* L)
{
    lua_settop(L, 1);
    lua_pushliteral(L, "__gc");
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_isnil(L, -1))
        return 0;
    registry::Push(L, registry::kTraceback);
    lua_insert(L, 1);
    lua_insert(L, 2);
    LuaRuntime::Of(L).Apart(L, [L] {
        if (lua_pcall(L, 1, 0, 1) != 0)
            Log::Error("a finaliser failed: {}", lua_isstring(L, -1) ? lua_tostring(L, -1) : "error in error handling");
    });
    return 0;
}

int MakeFinaliser(lua_State* L)
{
    lua_settop(L, 1);
    lua_pushcclosure(L, RunFinaliser, 1);
    return 1;
}

/// The report of a text that the host raised again, with the traceback of where it began; nothing for another value.
int ReportOf(lua_State* L)
{
    const std::string* known = lua_type(L, 1) == LUA_TSTRING ? LuaRuntime::Of(L).ReportOf(L, 1) : nullptr;
    // A copy, since the collector that the push may run can start a finaliser.
    const std::string report = known ? *known : std::string();
    known ? lua_pushlstring(L, report.data(), report.size()) : lua_pushnil(L);
    return 1;
}

/// The end that a quit gives, which saves what it should and tells the scripts.
int Exit(lua_State* L)
{
    const int status = lua_isboolean(L, 1) ? (lua_toboolean(L, 1) ? 0 : 1) : static_cast<int>(luaL_optinteger(L, 1, 0));
    Global<Application>().Quit(status);
    return 0;
}

/// What the host relies on stays out of the scripts' reach: the upvalues of its functions, the metatables of its
/// objects, and the finalisers of userdata, which run only in the protected call of RunFinaliser. A script sees the
/// metatable of such a userdata as a stand-in, whose fields it reads and writes as the real one's.
constexpr std::string_view kGuards = R"(
    local makeFinaliser, exit, reportOf = ...
    local debug, getmetatable, newproxy, next, rawset, setmetatable, type, error =
        debug, getmetatable, newproxy, next, rawset, setmetatable, type, error
    local getinfo, rawgetmetatable, rawsetmetatable, rawsetupvalue =
        debug.getinfo, debug.getmetatable, debug.setmetatable, debug.setupvalue

    local function StandIn(real)
        local fields = {}
        for key, value in next, real do fields[key] = value end
        rawset(real, "__gc", makeFinaliser(fields))
        rawset(real, "__metatable", setmetatable({}, {
            __index = fields,
            __newindex = function(_, key, value)
                fields[key] = value
                if key ~= "__gc" then rawset(real, key, value) end
            end,
            __metatable = false,
        }))
    end

    _G.newproxy = function(base)
        -- A tail call, so that a wrong argument is reported where the script passed it.
        if base ~= true then return newproxy(base) end
        local proxy = newproxy(true)
        StandIn(rawgetmetatable(proxy))
        return proxy
    end
    StandIn(rawgetmetatable(io.stdout))
    os.exit = exit

    function debug.getmetatable(value)
        if type(value) == "userdata" then return getmetatable(value) end
        return rawgetmetatable(value)
    end
    function debug.setmetatable(value, metatable)
        if type(value) == "userdata" then error("the metatable of a userdata cannot be changed", 2) end
        return rawsetmetatable(value, metatable)
    end
    -- A text that came back through the host has the traceback of where it was raised, which goes first.
    local traceback = debug.traceback
    function debug.traceback(...)
        local thread, message, level = ...
        if type(thread) ~= "thread" then thread, message, level = nil, ... end
        local report = reportOf(message)
        if not report then return traceback(...) end
        local here = thread and traceback(thread, "", level) or traceback("", (level or 1) + 1)
        return report .. (here:gsub("^\nstack traceback:", "", 1))
    end
    function debug.setupvalue(f, up, value)
        if type(f) == "function" and getinfo(f, "S").what == "C" then
            error("the upvalues of a host function cannot be changed", 2)
        end
        return rawsetupvalue(f, up, value)
    end
)";

LuaValue RunChunk(LuaRuntime& runtime, std::string_view name, const std::function<void(lua_State*)>& push)
{
    LuaValue result;
    runtime.Protected([&](lua_State* L) {
        push(L);
        result = detail::CallOnStack<LuaValue>(L);
    });
    if (auto* table = std::get_if<LuaTableRef>(&result))
        table->name = name;
    return result;
}

} // namespace

LuaState::LuaState(Reader reader) : runtime_(std::make_shared<LuaRuntime>())
{
    runtime_->reader = std::move(reader);
    RunChunk(*runtime_, "", [](lua_State* L) {
        PushChunk(L, kRouteFiles, "host");
        lua_pushcfunction(L, SearchScripts);
        lua_pushcfunction(L, LoadScript);
    });
    RunChunk(*runtime_, "", [](lua_State* L) {
        PushChunk(L, kGuards, "host");
        lua_pushcfunction(L, MakeFinaliser);
        lua_pushcfunction(L, Exit);
        lua_pushcfunction(L, ReportOf);
    });
}

LuaState::~LuaState()
{
    runtime_->lease()->ended = true;
    runtime_->reader = ReadBaseScript;
}

std::optional<std::string> LuaState::ReadBaseScript(std::string_view name)
{
    const std::string path = fmt::format("Scripts/{}{}", name, name.ends_with(".lua") ? "" : ".lua");
    for (const BuiltinFile& file : BuiltinFiles())
        if (file.path == path)
            return std::string(file.bytes);
    return std::nullopt;
}

void LuaState::OpenModule(const char* name, int (*open)(lua_State*))
{
    runtime_->Protected([&](lua_State* L) {
        lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
        lua_pushcfunction(L, open);
        lua_pushstring(L, name);
        lua_call(L, 1, 1);
        lua_setfield(L, 1, name);
    });
}

void LuaState::Bind(std::shared_ptr<const BindingTable> table)
{
    runtime_->bindings = std::move(table);
    runtime_->Protected([&](lua_State* L) { detail::Install(L, *runtime_->bindings); });
}

void LuaState::SetTaskHost(Component& host)
{
    runtime_->taskHost = host;
}

void LuaState::Start()
{
    DoFile("dischost_values");
    DoFile("dischost_frames");
}

LuaValue LuaState::DoFile(std::string_view name)
{
    return RunChunk(*runtime_, name, [&](lua_State* L) { PushExistingScript(L, name); });
}

LuaValue LuaState::DoString(std::string_view code, std::string_view name)
{
    return RunChunk(*runtime_, name, [&](lua_State* L) { PushChunk(L, code, name); });
}

LuaTableRef LuaState::Require(std::string_view module)
{
    const LuaValue result = RunChunk(*runtime_, module, [&](lua_State* L) {
        lua_getglobal(L, "require");
        PushValue(L, module);
    });
    return result.If<LuaTableRef>() ? *result.If<LuaTableRef>() : LuaTableRef();
}

LuaTableRef LuaState::globals() const
{
    return LuaTableRef(raw(), LUA_GLOBALSINDEX);
}

LuaFunctionRef LuaState::Function(std::string_view dottedName) const
{
    LuaFunctionRef function;
    runtime_->Protected([&](lua_State* L) {
        // The globals are read raw, so that a guard against undeclared names does not trip.
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        for (const std::string_view name : Split(dottedName, ".")) {
            if (!lua_istable(L, -1))
                return;
            PushValue(L, name);
            lua_gettop(L) == 2 ? lua_rawget(L, -2) : lua_gettable(L, -2);
        }
        if (lua_isfunction(L, -1))
            function = LuaFunctionRef(L, lua_gettop(L));
    });
    return function;
}

void LuaState::CollectGarbage()
{
    runtime_->Protected([](lua_State* L) { lua_gc(L, LUA_GCCOLLECT, 0); });
}

lua_State* LuaState::raw() const
{
    return runtime_->state();
}

LuaFunctionRef LuaState::ReportedFunction(std::string_view dottedName) const
{
    LuaFunctionRef function = Function(dottedName);
    if (!function)
        Log::Info("the script function {} does not exist", dottedName);
    return function;
}

} // namespace dischost
