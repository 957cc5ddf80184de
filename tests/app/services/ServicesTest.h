#pragma once

#include "device/Device.h"
#include "support/host/HostTest.h"

#include <future>

namespace dischost {

/// What a double was asked, on whatever thread.
class CallLog {
public:
    template <class... Args>
    void Note(fmt::format_string<Args...> format, Args&&... args)
    {
        const std::lock_guard lock(mutex_);
        text_.append(text_.empty() ? "" : " ").append(fmt::format(format, std::forward<Args>(args)...));
    }

    std::string Take()
    {
        const std::lock_guard lock(mutex_);
        return std::exchange(text_, {});
    }

private:
    std::mutex mutex_;
    std::string text_;
};

/// A whole host whose scripts note every call that they get from a service, as "Module.Function(arguments)".
class ServicesTest : public HostTest {
protected:
    ServicesTest()
    {
        Source("scripts/game.lua", R"lua(
            heard = {}
            local function show(value)
              return type(value) == "table" and "{" .. table.concat(value, ",") .. "}" or tostring(value)
            end
            for _, module in ipairs {"AdsController", "AppleLoginManager", "FacebookController", "LFriendManager",
                                     "LoginUtils", "TcpProtoHelper"} do
              _G[module] = setmetatable({}, {__index = function(_, name)
                return function(...)
                  local arguments = {}
                  for i = 1, select("#", ...) do arguments[i] = show((select(i, ...))) end
                  heard[#heard + 1] = module .. "." .. name .. "(" .. table.concat(arguments, ",") .. ")"
                end
              end})
            end
            function Main() end
            function OnApplicationQuit() end)lua");
        Launch();
    }

    template <class Double, class Sdk>
    static std::shared_ptr<Double> Install(std::shared_ptr<Sdk> Device::*slot)
    {
        const auto made = std::make_shared<Double>();
        Global<Device>().*slot = made;
        return made;
    }

    void StartScripts() const { ASSERT_TRUE(RunUntilMain()) << log.text(); }

    /// Runs `action` on a thread of its own while the frames go on, and then a frame for what it queued.
    static void FromAnotherThread(const std::function<void()>& action)
    {
        std::future<void> done = std::async(std::launch::async, action);
        ASSERT_TRUE(RunUntil([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        done.get();
        Frames(1);
    }

    /// The calls since the last time, after a few more frames.
    static std::string Heard()
    {
        Frames(3);
        const auto calls = Eval<std::string>("table.concat(heard, ' ')");
        Lua("heard = {}");
        return calls;
    }
};

} // namespace dischost
