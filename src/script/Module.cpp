/*
 * Checks what the binder templates hand over and files it in a ClassInfo as overloads of named
 * members. Functions come through AddCall, while constants and enum values become getters that
 * push a stored value and go through AddField. Bindings append to their member, so overloads stand
 * in the order in which they were bound.
 */
#include "script/Module.h"

#include "engine/base/Error.h"

#include <algorithm>

namespace dischost::detail {

namespace {

/// "Name(a, b)" into "Name" and its parameters' names.
std::string_view SplitNames(std::string_view declared, std::vector<std::string>& names)
{
    const std::size_t open = declared.find('(');
    if (open == declared.npos || !declared.ends_with(')'))
        return declared;
    // "Connect(ip, port)" leaves "ip, port" here; "Clear()" leaves an empty list and so no names,
    // which AddCall does not count.
    std::string_view list = declared.substr(open + 1, declared.size() - open - 2);
    while (!list.empty()) {
        const std::size_t comma = std::min(list.find(','), list.size());
        std::string_view name = list.substr(0, comma);
        while (name.starts_with(' '))
            name.remove_prefix(1);
        names.emplace_back(name);
        // The last name has no comma after it, and removing more than the view holds would be
        // undefined.
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return declared.substr(0, open);
}

} // namespace

void AddCall(ClassInfo& info, std::string_view declared, bool hasSelf, Overload call, DefaultList defaults)
{
    const std::string_view name = SplitNames(declared, call.parameterNames);
    // This has to come before the subtractions below, which are unsigned and would wrap around.
    if (defaults.pushers.size() + hasSelf > call.parameters.size())
        Fail("{}.{} is bound with too few parameters", info.name, name);
    const std::size_t passed = call.parameters.size() - hasSelf;
    if (!call.parameterNames.empty() && call.parameterNames.size() != passed)
        Fail("{}.{} names {} parameters and takes {}", info.name, name, call.parameterNames.size(), passed);
    call.hasSelf = hasSelf;
    if (!defaults.pushers.empty()) {
        const std::size_t firstDefault = call.parameters.size() - defaults.pushers.size();
        // With three parameters and Defaults(kRequired, 5), firstDefault is 1 and given is 1, so a
        // call needs 2 arguments.
        call.minArguments = std::min(call.minArguments, static_cast<int>(firstDefault + defaults.given));
    }
    call.defaults = std::move(defaults.pushers);
    info.Open(name, Member::Kind::Function).calls.push_back(std::move(call));
}

void AddField(ClassInfo& info, std::string_view name, bool hasSelf, Overload get, Overload set)
{
    Member& member = info.Open(name, hasSelf ? Member::Kind::Field : Member::Kind::StaticField);
    get.hasSelf = set.hasSelf = hasSelf;
    member.calls.push_back(std::move(get));
    if (set.invoke)
        member.setters.push_back(std::move(set));
}

void AddConstant(ClassInfo& info, std::string_view name, TypeName type, Pusher value)
{
    // The value travels as the getter's sole default, so the function itself captures nothing.
    const auto push = [](lua_State* L, const Overload& self, int) {
        self.defaults.front()(L);
        return 1;
    };
    AddField(info, name, false, {.invoke = push, .result = type, .defaults = {std::move(value)}});
}

void AddEnumValues(ClassInfo& info, const EnumTable& values)
{
    info.isEnum = true;
    for (const EnumTable::Entry& entry : values.entries())
        AddConstant(info, entry.name, kTypeName<int>, [value = entry.value](lua_State* L) { PushValue(L, value); });
}

} // namespace dischost::detail
