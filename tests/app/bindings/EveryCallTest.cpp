/*
 * Calls the members of the binding table with unsuitable values and checks that nothing worse than
 * a script error comes back. MemberList writes the table out as Lua source, one row a member. The
 * Lua walk in kWalk takes those rows, finds or makes receivers for methods and fields, and runs
 * each call under pcall. It returns the number of calls, which the test holds against a floor. An
 * error that is not a string ends the walk itself and so fails the test.
 */
#include "TableWalk.h"
#include "app/bindings/LuaBinder.h"

namespace dischost {
namespace {

using namespace walk;

/// One Lua line a member: class path, member, what it is, and how many arguments it can take.
std::string MemberList()
{
    std::string list = "return {\n";
    for (const ClassInfo& info : LuaBinder::Table()->classes()) {
        // Enumeration entries would be listed as "static", and the walk would then try to assign
        // over their values.
        if (info.isEnum)
            continue;
        for (const auto& [name, member] : info.members) {
            if (IsLeftAlone(info, name) || name.starts_with("__"))
                continue;
            int arguments = 0;
            bool method = false;
            for (const Overload& call : member.calls) {
                // The widest overload counts, cut at six because the walk builds argument lists of
                // this length: maxima of 2 and 9 give 6.
                arguments = std::max(arguments, std::min(call.maxArguments, 6));
                // One overload with a self makes the whole member a method; self is then taken off
                // the count below, as the walk passes it separately.
                method = method || call.hasSelf;
            }
            const char* kind = member.kind == Member::Kind::Function ? (method ? "method" : "function")
                               : member.kind == Member::Kind::Field  ? "field"
                                                                     : "static";
            // The debug format quotes and escapes the names, so a row is valid Lua, such as
            // {"A.B", "Move", "method", 2, false, true}.
            list += fmt::format("{{{:?}, {:?}, {:?}, {}, {}, {}}},\n", info.FullName(), name, kind,
                                arguments - (method ? 1 : 0), IsComponent(info), IsObject(info));
        }
    }
    return list + "}\n";
}

// Body of a Lua function whose argument is the member list. A member that takes arguments is
// called once with none, then twice for each of the 14 values: in every position, and alone. That
// makes 29 calls for each receiver, and methods are also tried on "x" and 7 as self. Receivers are
// kept by class path, so later members meet objects that earlier calls have changed.
constexpr const char* kWalk = R"(
local members = ...
local function at(path)
    local value = _G
    for part in path:gmatch("[^.]+") do value = value and rawget(value, part) end
    return value or require(path)
end
local function destroyed(class)
    local made = Engine.SceneObject.New("gone")
    local ok, instance = pcall(made.AddComponent, made, class)
    Engine.Object.DestroyImmediate(made)
    return ok and instance or made
end
local huge, nan = 1e308, 0 / 0
local values = {"x", -1, huge, -huge, nan, 2 ^ 53, 4294967296, true, {}, {1, 2, 3}, {x = nan}, function() end,
    Vector3.New(nan, huge, 1), destroyed(Engine.Transform)}
local calls = 0
local function try(f, ...)
    calls = calls + 1
    local ok, failure = pcall(f, ...)
    if not ok and type(failure) ~= "string" then error("a call raised a " .. type(failure)) end
end
local function each(arguments, f)
    f()
    for _, value in ipairs(values) do
        local list = {}
        for i = 1, arguments do list[i] = value end
        if arguments > 0 then
            f(unpack(list, 1, arguments))
            f(value)
        end
    end
end
local instances = {}
local function instancesOf(path, isComponent, isObject)
    if instances[path] then return instances[path] end
    local class, found = at(path), {"x", 7}
    if isComponent then
        local holder = Engine.SceneObject.New("holder")
        local ok, instance = pcall(holder.AddComponent, holder, class)
        if ok and instance then found[#found + 1] = instance end
        found[#found + 1] = destroyed(class)
    else
        local ok, instance = pcall(function() return class.New() end)
        if ok and instance ~= nil then found[#found + 1] = instance end
        local ok2, single = pcall(function() return class.Instance end)
        if ok2 and single ~= nil then found[#found + 1] = single end
        if isObject and ok and instance ~= nil then
            local gone = class.New()
            pcall(Engine.Object.DestroyImmediate, gone)
            found[#found + 1] = gone
        end
    end
    instances[path] = found
    return found
end
for _, m in ipairs(members) do
    local path, name, kind, arguments, isComponent, isObject = unpack(m)
    local class = at(path)
    if kind == "function" then
        each(arguments, function(...) try(class[name], ...) end)
    elseif kind == "static" then
        try(function() return class[name] end)
        for _, value in ipairs(values) do try(function() class[name] = value end) end
    else
        for _, self in ipairs(instancesOf(path, isComponent, isObject)) do
            if kind == "method" then
                local method = class[name]
                each(arguments, function(...) try(method, self, ...) end)
            elseif type(self) == "userdata" then
                try(function() return self[name] end)
                for _, value in ipairs(values) do try(function() self[name] = value end) end
            end
        end
    end
end
return calls
)";

/// Every function, method and field of the binding table, called with nil, wrong types, huge numbers, NaN and
/// destroyed objects. Each call returns or raises a script error; none crashes, hangs or trips a sanitizer.
struct EveryCall : Walk {};

TEST_F(EveryCall, ReturnsOrRaisesAScriptError)
{
    const LuaValue members = lua.DoString(MemberList(), "members");
    const LuaValue walk = lua.DoString(std::string("return function(...) ") + kWalk + " end", "walk");
    const double calls = walk.If<LuaFunctionRef>()->Call<double>(members);
    // The floor catches a list that came out empty or short, with which the walk would pass
    // without testing much.
    EXPECT_GT(calls, 10'000) << calls;
    Frames(3);
    // Errors that members logged are not judged here, so the result is dropped.
    log.TakeErrors();
}

} // namespace
} // namespace dischost
