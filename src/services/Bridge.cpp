/*
 * Holds script calls back until a Lua state exists, and reads JSON without throwing. What can't be
 * parsed or found becomes null, which the other readers accept in turn, so lookups can be chained
 * without checks between them.
 */
#include "services/Bridge.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

struct HandOvers : TaskGroup {
    void OnScopeEnd() { StopAll(); }
};

} // namespace

Task CallWhenScriptsRun(const char* function, std::string text)
{
    while (!LuaFileManager::Instance().luaState())
        co_await NextFrame{};
    OnMainThread([function, text] {
        // Looked up again, because the state that ended the loop may be gone when the queue gets
        // here.
        if (LuaFileManager::Instance().luaState())
            LuaFileManager::CallIfDefined(function, text);
        else
            HandToScripts(function, text);
    });
}

void HandToScripts(const char* function, std::string text)
{
    Global<HandOvers>().Start(CallWhenScriptsRun(function, std::move(text)));
}

bool Quietly(const Action& action)
{
    try {
        action();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Json ParseAnswer(std::string_view text)
{
    Json answer;
    Quietly([&] { answer = ParseJson(text, "the answer"); });
    return answer.is_object() ? answer : Json();
}

const Json& MemberOf(const Json& object, const char* name)
{
    // Static, since the result is a reference and has to outlive the call.
    static const Json null;
    const auto member = object.find(name);
    return member == object.end() ? null : *member;
}

std::optional<std::string> TextOf(const Json& value)
{
    if (value.is_null() || value.is_structured())
        return std::nullopt;
    // The number 12 gives "12", and a string comes out without quotes.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

Json OrNull(const std::optional<std::string>& text)
{
    return text ? Json(*text) : Json();
}

std::string CompactText(const Json& json)
{
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace dischost
