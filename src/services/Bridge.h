#pragma once

#include "core/GameManager.h"
#include "core/lua/LuaFileManager.h"
#include "engine/base/Json.h"

namespace dischost {

inline void OnMainThread(Action action)
{
    GameManager::Instance().AddActionDoInMainThread(std::move(action));
}

/// Calls a global script function from the main-thread queue, if there is a Lua state by then. From any thread.
template <class... Args>
void QueueCall(const char* function, Args... args)
{
    OnMainThread([function, ... args = std::move(args)] { LuaFileManager::Call(function, args...); });
}

/// Waits for a Lua state and queues the call. Should a restart come between, the call waits for the next state.
Task CallWhenScriptsRun(const char* function, std::string text);
/// Starts that task where no restart stops it.
void HandToScripts(const char* function, std::string text);

/// Runs `action`, and says whether it returned.
bool Quietly(const Action& action);

/// Null unless the text is a JSON object. Nothing is reported, since an answer may hold a token.
Json ParseAnswer(std::string_view text);
/// Null when `object` is none or lacks the member.
const Json& MemberOf(const Json& object, const char* name);
/// Of a string, a number or a boolean.
std::optional<std::string> TextOf(const Json& value);
Json OrNull(const std::optional<std::string>& text);
/// On one line.
std::string CompactText(const Json& json);

} // namespace dischost
