#pragma once

#include "core/lua/LuaFileManager.h"
#include "support/Expect.h"
#include "support/LogCapture.h"
#include "support/host/PackedGame.h"

namespace dischost {

/// A whole host on packed content, with a log in which any error not taken fails the test. Link `host_support`.
///
///     Source("scripts/game.lua", "function Main() started = true end");
///     Boot();
///     Frames(3);
///     Lua("assert(started)");
class HostTest : public testing::Test, private LogCapture, protected PackedGame {
protected:
    void TearDown() override { EXPECT_EQ(log.TakeErrors(), ""); }

    /// Launches, and runs until "Main" has returned. Throws the log when it does not get there.
    void Boot()
    {
        Launch();
        if (!RunUntilMain())
            throw std::runtime_error("the scripts did not start:\n" + log.text());
    }

    /// Runs code in the host's Lua state. A script error, such as that of a failed `assert`, fails the test.
    static void Lua(std::string_view code) { EXPECT_EQ(LuaError(code), ""); }
    /// The error that the code raises, or "".
    static std::string LuaError(std::string_view code)
    {
        return ErrorOf([&] { State().DoString(code, "test"); });
    }

    template <class T>
    static T Eval(const std::string& expression)
    {
        return State().DoString("return function() return " + expression + " end").If<LuaFunctionRef>()->Call<T>();
    }

    /// A base and not a member, so that it outlasts the host.
    LogCapture& log = *this;

private:
    static LuaState& State()
    {
        LuaState* state = LuaFileManager::Instance().luaState();
        return state ? *state : throw std::runtime_error("there is no Lua state");
    }
};

} // namespace dischost
