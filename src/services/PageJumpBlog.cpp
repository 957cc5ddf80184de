/*
 * Keeps a stack of open pages and reports each change of the top page as a telemetry row. `OnPush`
 * and `OnJump` share `Open`; they and `OnPop` change the stack first and then call `LogMove`,
 * which reads the new top from it. `LogMove` captures the move and queues `PostRow`, which later
 * gathers device, player and script data and posts the row.
 */
#include "services/PageJumpBlog.h"

#include "core/DebugHelper.h"
#include "core/FPS.h"
#include "core/GameManager.h"
#include "core/SystemInfoHelper.h"
#include "core/lua/LuaFileManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/math/Scalar.h"
#include "engine/scene/SceneObject.h"
#include "services/TelemetryRow.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

/// The value of the preference "UIGuide" once the tutorial is over.
constexpr int kTutorialFinished = 3;

// Owns copies of all it needs, because the row is built after the callers' strings and the stack
// entry may be gone.
struct PageMove {
    std::string currentPage;
    std::string nextPage;
    float appStartTime;
    float pageStartTime;
    std::string trigger;
    bool isAuto;
    std::string remark;
};

float GameTime()
{
    return static_cast<float>(Global<Clock>().time());
}

/// 0 without a Lua state. Throws when the scripts lack the function, or it fails.
std::int64_t AskServerData(const char* name)
{
    if (!LuaFileManager::Instance().luaState())
        return 0;
    const LuaFunctionRef function = LuaFileManager::Require("ServerDataUtils").Function(name);
    if (!function)
        Fail("ServerDataUtils has no function {}", name);
    // A number loses its fraction, so 12.9 gives 12, and one outside the 64-bit range gives 0. A
    // text that doesn't parse throws from `value()`, while other kinds of answer give 0.
    const LuaValue answer = function.Call<LuaValue>();
    // The server's time may well have a fraction, and a count beyond 2^53 is a text.
    if (const double* number = answer.If<double>(); number && std::abs(*number) < 0x1p63)
        return static_cast<std::int64_t>(*number);
    return answer.If<std::string>() ? ParseNumber<std::int64_t>(*answer.If<std::string>()).value() : 0;
}

Json BuildRow(const PageMove& move, const FPS& frameRate)
{
    // The clock is read when the queue runs, so both stays include the wait in it. A page opened
    // at 12 and reported at 20 has stayed 8. A start time of 0, as when no page was open before,
    // gives a stay of 0.
    return {
        {"current_page", move.currentPage},
        {"next_page", move.nextPage},
        {"stay_app_time", ToInt(GameTime() - move.appStartTime)},
        {"stay_page_time", move.pageStartTime > 0 ? ToInt(GameTime() - move.pageStartTime) : 0},
        {"jump_mode", move.isAuto ? 1 : 0},
        {"trigger", move.trigger},
        {"remark", move.remark},
        {"user_id", PlayerPrefsManager::GetString(PlayerPrefsManager::USER_ID)},
        {"device_id", SystemInfoHelper::getDeviceCode()},
        {"country", SystemInfoHelper::getCountryCode()},
        {"language", SystemInfoHelper::getLanguage()},
        {"platform", SystemInfoHelper::getPlatform()},
        {"operating_system", SystemInfoHelper::getOperatingSystem()},
        {"model", SystemInfoHelper::getDeviceModel()},
        {"version_code", SystemInfoHelper::getVersionCode()},
        {"build_version", SystemInfoHelper::getApplicationVesion()},
        {"classify", PlayerPrefsManager::GetInt(PlayerPrefsManager::USER_CLASSIFY)},
        {"frame_count", ToInt(frameRate.fps)},
    };
}

void PostRow(const PageMove& move)
{
    // Without the component there is no frame rate to report, and the whole row is dropped.
    const FPS* frameRate = FPS::OfUiSystem();
    if (!frameRate)
        return;
    // Each script question can throw. One that does costs the whole row, but the error is logged
    // and doesn't reach the main-thread queue.
    try {
        Json row = BuildRow(move, *frameRate);
        row["trophy"] = AskServerData("GetTrophy");
        row["coin"] = AskServerData("GetCoins");
        row["diamond"] = AskServerData("GetDiamonds");
        row["ctime"] = AskServerData("GetCurrentServerTime");
        row["appsflyer_id"] = SystemInfoHelper::getAppsFlyerId();
        // The application may never come back from the background.
        PostTelemetryRow("velmora/pagejumplog", row, {.clear = move.nextPage == "OnApplicationPause"});
    } catch (const std::exception& e) {
        DebugHelper::LogError(e.what());
    }
}

} // namespace

void PageJumpBlog::OnAppStart()
{
    // Sets the flag and reads its old value in one step, so a second call changes neither the
    // start time nor the stack.
    if (std::exchange(hasInit, true))
        return;
    AppStartTime = GameTime();
    pageStack_.clear();
}

void PageJumpBlog::OnPush(Text page, Text trigger, bool isAuto, Text remark)
{
    Open(page, false, trigger, isAuto, remark);
}

void PageJumpBlog::OnJump(Text page, Text trigger, bool isAuto, Text remark)
{
    Open(page, true, trigger, isAuto, remark);
}

void PageJumpBlog::OnPop(Text page, Text trigger, bool isAuto, Text remark)
{
    if (!IsOnTop(page))
        return;
    // A copy, since `pop_back` destroys the entry that the row still needs.
    const PageJumpInfo from = Top();
    pageStack_.pop_back();
    LogMove(from, trigger, isAuto, remark);
}

void PageJumpBlog::Open(Text page, bool replaceTop, Text trigger, bool isAuto, Text remark)
{
    if (IsOnTop(page))
        return;
    // Taken before the stack changes. On an empty stack it has no name and a start time of 0.
    const PageJumpInfo from = Top();
    // With Home and Shop open, a jump to Bag leaves Home and Bag, while a push leaves all three.
    // Both report Shop to Bag. On an empty stack a jump acts as a push.
    if (replaceTop && !pageStack_.empty())
        pageStack_.pop_back();
    pageStack_.push_back({GameTime(), page});
    LogMove(from, trigger, isAuto, remark);
}

// Call it only after the stack has changed, because the next page is whatever is on top now. After
// the last page is popped, that name is empty.
void PageJumpBlog::LogMove(const PageJumpInfo& from, Text trigger, bool isAuto, Text remark) const
{
    if (!SceneObject::Find("UISystem"))
        return Log::Error("PageJumpBlog: there is no scene object \"UISystem\"");
    const bool inTutorial = PlayerPrefsManager::GetInt("UIGuide") != kTutorialFinished;
    // A remark from the caller wins; "tutorial" only fills an empty one while the guide is
    // unfinished.
    const PageMove move{.currentPage = from.pageName,
                        .nextPage = Top().pageName,
                        .appStartTime = AppStartTime,
                        .pageStartTime = from.startTime,
                        .trigger = trigger,
                        .isAuto = isAuto,
                        .remark = remark.empty() && inTutorial ? "tutorial" : remark};
    GameManager::Instance().AddActionDoInMainThread([move] { PostRow(move); });
}

} // namespace dischost
