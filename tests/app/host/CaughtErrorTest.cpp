#include "support/host/HostTest.h"

namespace dischost {
namespace {

using CaughtErrors = HostTest;

// Each of these host functions calls into the scripts and then fails. A script that catches the failure and then
// runs a loop hot enough to be compiled must go on as if nothing had happened.
TEST_F(CaughtErrors, LeaveTheCompiledScriptsRunning)
{
    Source("scripts/game.lua", R"(function Main()
            assert(jit.status())
            local calls = {
                {FirebaseManager.OnTokenReceived, FirebaseManager.New(), "x", {}},
                {Utils.ParseFileList, "abc", {}},
                {Utils.Invoke, error, 1},
                {Utils.Invoke, function() Utils.Invoke(error, 2) end},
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
    EXPECT_EQ(Eval<int>("turns"), 8);
}

} // namespace
} // namespace dischost
