#include "support/host/HostTest.h"

namespace dischost {
namespace {

using CaughtErrors = HostTest;

// Each of these host functions calls into the scripts and then fails. A script that catches the failure and then
// runs a loop hot enough to be compiled must go on as if nothing had happened.
TEST_F(CaughtErrors, LeaveTheCompiledScriptsRunning)
{
    Source("scripts/GameStateSelectServer.lua", "return {StateEnter = function() error('no servers') end}");
    Source("scripts/game.lua", R"(function Main()
            assert(jit.status())
            local function nest() Utils.Invoke(nest, 1) end
            local function overflow() return overflow() + 1 end
            local function enter(state) FSM.StateMachine.New({{stateType = state, enableLua = true}}):ChangeState(state) end
            local button = Engine.SceneObject.New("button"):AddComponent(Engine.Button)
            button.onClick:AddListener(function() error("listener") end)
            local events = UIEventManager.Get(Engine.SceneObject.New("events"))
            events:onClick(function() error("click") end)
            local calls = {
                {FirebaseManager.OnTokenReceived, FirebaseManager.New(), "x", {}},
                {Utils.ParseFileList, "abc", {}},
                {Utils.ParseFileList, "a:b", setmetatable({}, {__newindex = function() error("read-only") end})},
                {Utils.Invoke, error, 1},
                {Utils.Invoke, function() Utils.Invoke(error, 2) end},
                {Utils.Invoke, overflow, 1},
                {Utils.Invoke, coroutine.yield, 1},
                {nest},
                {button.Click, button},
                {events.OnPointerClick, events},
                {enter, FSM.StateType.GAME_STATE_LAUNCHER},
                {enter, FSM.StateType.GAME_STATE_SELECT_SERVER},
            }
            turns = 0
            for _, call in ipairs(calls) do
                for _ = 1, 2 do
                    assert(not pcall(unpack(call)))
                    for _ = 1, 1000 do end
                    turns = turns + 1
                end
            end
        end)");
    Boot();
    EXPECT_EQ(Eval<int>("turns"), 24);
}

} // namespace
} // namespace dischost
