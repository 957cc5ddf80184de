#include "script/Module.h"

#include "engine/base/Error.h"

namespace dischost::detail {

void AddCall(ClassInfo& info, std::string_view name, bool hasSelf, Overload call, std::vector<Pusher> defaults)
{
    if (defaults.size() + hasSelf > call.parameters.size())
        Fail("{}.{} is bound with too few parameters", info.name, name);
    call.hasSelf = hasSelf;
    call.defaults = std::move(defaults);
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
