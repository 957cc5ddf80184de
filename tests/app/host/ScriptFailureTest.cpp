#include "support/host/HostTest.h"

namespace dischost {
namespace {

using ScriptFailures = HostTest;

// Whatever a script raises inside a callback reaches the pcall around the host member as it was raised, however
// deep the callbacks nest.
TEST_F(ScriptFailures, ReachTheCallerAsTheyWereRaised)
{
    Source("scripts/GameStateSelectServer.lua", "return {StateEnter = function() raise() end}");
    Source("scripts/game.lua", R"(function Main()
            local button = Engine.SceneObject.New("button"):AddComponent(Engine.Button)
            button.onClick:AddListener(function() raise() end)
            local machine = FSM.StateMachine.New({{stateType = FSM.StateType.GAME_STATE_SELECT_SERVER, enableLua = true}})
            callers = {
                invoke = function() Utils.Invoke(raise, 1) end,
                nested = function() Utils.Invoke(function() Utils.Invoke(raise, 2) end, 1) end,
                click = function() button:Click() end,
                state = function() machine:ForceChangeState(FSM.StateType.GAME_STATE_SELECT_SERVER) end,
            }
        end)");
    Boot();
    Lua(R"(local table_ = {code = 5}
        for _, raised in ipairs{{table_}, {nil}, {"x"}, {false}, {42}} do
            raise = function() error(raised[1], 0) end
            for name, call in pairs(callers) do
                local ok, e = pcall(call)
                assert(not ok and rawequal(e, raised[1]), name .. ": " .. tostring(e))
            end
        end
        -- A host member's own error is a text that names it, where the script called it.
        local ok, e = pcall(Utils.Invoke, function() Utils.Invoke(nil, "one") end, 1)
        assert(e:match("^test:%d+: Utils.Invoke: bad argument"), e))");
}

// Nobody catches it, so the log gets it, with the traceback of the function that raised it.
TEST_F(ScriptFailures, ThatNoScriptCatchesAreLoggedFromWhereTheyBegan)
{
    Source("scripts/game.lua", R"(local function inner() error({}) end
        local function text() error("text") end
        local function task() Utils.Invoke(text, 1) end
        function Main()
            Logger.Try(function() Utils.Invoke(function() Utils.Invoke(inner, 1) end, 1) end)
            Engine.Task.Start(task)
        end)");
    Boot();
    const std::string errors = log.TakeErrors();
    EXPECT_THAT(errors,
                HasSubstr("(an error that is a table)\nstack traceback:\n\t[C]: in function 'error'\n\tgame:1:"));
    // The task's own place follows the text's.
    EXPECT_THAT(errors, testing::ContainsRegex("game:2: text\nstack traceback:\n(.*\n)*\tgame:2:(.*\n)*\tgame:3:"));
}

// A finaliser that fails is logged and goes no further; one that works still runs.
TEST_F(ScriptFailures, InFinalisersGoNoFurther)
{
    Source("scripts/game.lua", R"(function Main()
            tidied = 0
            for i = 1, 300 do
                local p = newproxy(true)
                getmetatable(p).__gc = i % 2 == 0 and function() tidied = tidied + 1 end
                    or function() error("untidy") end
                p = nil
                local t = {} for j = 1, 50 do t[j] = {j} end
            end
            collectgarbage()
            collectgarbage()
        end)");
    Boot();
    EXPECT_EQ(Eval<int>("tidied"), 150);
    const std::string errors = log.TakeErrors();
    EXPECT_THAT(errors, HasSubstr("a finaliser failed: game:6: untidy\nstack traceback:"));
}

// The metatable that a script sees of a proxy is a stand-in, which works as the real one does.
TEST_F(ScriptFailures, LeaveProxiesWorkingAsBefore)
{
    Boot();
    Lua(R"(local p = newproxy(true)
        local mt = getmetatable(p)
        mt.__index = function(_, key) return key .. "!" end
        mt.__len = function() return 3 end
        mt.__tostring = function() return "proxy" end
        mt.name = "kept"
        assert(p.a == "a!" and #p == 3 and tostring(p) == "proxy" and mt.name == "kept")
        local twin = newproxy(p)
        assert(getmetatable(twin) == mt and #twin == 3 and getmetatable(newproxy(false)) == nil)
        mt.__call = function(_, a) return a + 1 end
        mt.__eq = function() return true end
        assert(p(1) == 2 and p == twin and twin.b == "b!")
        local ok, e = pcall(function() newproxy({}) end)
        assert(e:match("^test:%d+: bad argument #1 to 'newproxy'"), e)
        local f = function() end
        mt.__gc = f
        assert(mt.__gc == f and debug.getmetatable(p) == mt))");
}

// The host keeps what it relies on where a script cannot replace it by accident.
TEST_F(ScriptFailures, CannotReachWhatTheHostReliesOn)
{
    Boot();
    const struct {
        const char *code, *error;
    } refused[] = {
        {"debug.setupvalue(Utils.Invoke, 1, 'x')", "the upvalues of a host function cannot be changed"},
        {"debug.setupvalue(Engine.SceneObject.New, 1, {})", "the upvalues of a host function cannot be changed"},
        {"debug.setmetatable(Engine.SceneObject.New('o'), {})", "the metatable of a userdata cannot be changed"},
        {"debug.setmetatable(newproxy(true), {__gc = error})", "the metatable of a userdata cannot be changed"},
    };
    for (const auto& c : refused)
        EXPECT_THAT(LuaError(c.code), HasSubstr(c.error)) << c.code;
    // Not even a script that clears all of the registry but Lua's own modules.
    Lua(R"(local registry = debug.getregistry()
        for i = 0, 10 do registry[-i] = nil end
        registry[1] = nil
        assert(Utils.Invoke(function(n) assert(n == 1) end, 1) == nil)
        local keys = {}
        for key in pairs(registry) do keys[#keys + 1] = key end
        for _, key in ipairs(keys) do if key ~= "_LOADED" then registry[key] = nil end end
        -- A collection while this call waits on a nested one, whose threads the registry no longer holds.
        Utils.Invoke(function() collectgarbage() collectgarbage() end, 1)
        for i = 1, 10000 do keys[i] = {i} end
        assert(Utils.Invoke(function(n) assert(n == 1) end, 1) == nil)
        assert(not pcall(Utils.Invoke, error, 1) and (Vector3.New(1, 2, 3) + Vector3.one).z == 4)
        local o = Engine.SceneObject.New("kept")
        assert(o.name == "kept" and debug.getmetatable(o) == getmetatable(o))
        local function f() local up = 1; return function() return up end end
        local g = f()
        assert(debug.setupvalue(g, 1, 2) == "up" and g() == 2))");
}

} // namespace
} // namespace dischost
