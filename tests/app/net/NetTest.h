#pragma once

#include "engine/base/Clock.h"
#include "support/host/HostTest.h"

namespace dischost {

/// A whole host whose clocks stand still unless the test lets time pass. In its scripts, `Recorder(name)` makes a
/// function that notes each of its calls as "name(arguments)".
class NetTest : public HostTest {
protected:
    NetTest()
    {
        Source("scripts/game.lua", R"lua(
            events = {}
            function Recorder(name)
              return function(...)
                local arguments = {...}
                for i, value in ipairs(arguments) do arguments[i] = tostring(value) end
                events[#events + 1] = name .. "(" .. table.concat(arguments, ",") .. ")"
              end
            end
            function Main() end)lua");
        Boot();
        Frames(1);
    }

    template <class... Args>
    static void Run(fmt::format_string<Args...> code, Args&&... args)
    {
        Lua(fmt::format(code, std::forward<Args>(args)...));
    }

    static void Pass(double seconds) { Frames(static_cast<int>(seconds * 4), 0.25); }

    void Until(const std::function<bool()>& condition) const
    {
        ASSERT_TRUE(WaitUntil([&] {
            poll();
            Frames(1, 0);
            return condition();
        }));
    }

    /// Waits for `count` calls, and takes all that there are.
    std::string Events(int count) const
    {
        Until([&] { return Eval<int>("#events") >= count; });
        const auto calls = Eval<std::string>("table.concat(events, ' ')");
        Lua("events = {}");
        return calls;
    }

    /// Gives the test's servers their turn.
    std::function<void()> poll = [] {};
};

} // namespace dischost
