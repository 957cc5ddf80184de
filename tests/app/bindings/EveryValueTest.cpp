/*
 * Checks that the binding layer accepts values that fit the declared types, and refuses calls that
 * are one argument short. Description writes classes, enumerations and members out as Lua source,
 * with integer names refined by NameOf so that the script can pick values of the right width. The
 * Lua walk makes values for each type, calls or assigns each member it can supply, and gathers
 * faults as text instead of stopping at the first. BoxOf lets it ask the host for an object's
 * class and whether it is alive. Objects gained on the way feed later calls, so members still
 * lacking one are tried again in rounds.
 */
#include "TableWalk.h"
#include "app/BootStates.h"
#include "app/bindings/LuaBinder.h"
#include "script/Box.h"

namespace dischost {
namespace {

using namespace walk;

/// The width and signedness of an integer parameter, which its script name does not tell.
template <class T>
bool IsInteger(TypeName type)
{
    // The type names themselves are compared, not the text they give when called with the table,
    // so two integer types that both print as "integer" can still be told apart. The optional form
    // is matched too, so that an integer that may be absent keeps its width.
    return type == detail::kTypeName<T> || type == detail::kTypeName<std::optional<T>>;
}

// Gives the script name of a type, with a width word added to integers. The walk looks that word
// up in its table of sample integers, so a word changed or added here has to be changed or added
// there as well.
std::string NameOf(TypeName type, const BindingTable& table)
{
    std::string name = type(table);
    // The 8 and 16 bit types share a word, so the samples for it must fit the narrower one: at
    // most 127 for "small" and 255 for "usmall". The long long types are asked for beside the 64
    // bit ones because they can be distinct C++ types of the same size. A type that matches none
    // of these keeps its plain name.
    const char* kind = IsInteger<std::int8_t>(type) || IsInteger<std::int16_t>(type)           ? "small"
                       : IsInteger<std::uint8_t>(type) || IsInteger<std::uint16_t>(type)       ? "usmall"
                       : IsInteger<std::int32_t>(type)                                         ? "i32"
                       : IsInteger<std::uint32_t>(type)                                        ? "u32"
                       : IsInteger<std::int64_t>(type) || IsInteger<long long>(type)           ? "i64"
                       : IsInteger<std::uint64_t>(type) || IsInteger<unsigned long long>(type) ? "u64"
                                                                                               : nullptr;
    // Only the seven letters of "integer" are replaced, so what follows them stays: "integer?" for
    // an optional 32 bit value becomes "integer:i32?". The walk reads the word between the colon
    // and the question mark, and adds nil to the samples when the mark is there.
    if (kind && name.starts_with("integer"))
        name.replace(0, 7, std::string("integer:") + kind);
    return name;
}

// The debug format adds the quotes and escapes quotes and backslashes in a way that Lua reads back
// as the same text.
std::string Quoted(std::string_view text)
{
    return fmt::format("{:?}", text);
}

// Writes one overload as a Lua table with the types at 1, 2 and so on, and the least number of
// arguments under a name, where it does not count towards the length. A method taking an int and
// an optional text gives {"integer:i32", "string?", least = 1}.
std::string Parameters(const Overload& call, const BindingTable& table)
{
    std::string list = "{";
    // The flag serves as the first index: 1 skips the self parameter, 0 keeps them all. The walk
    // passes self on its own, so positions in the list match the argument numbers it reads from
    // error messages.
    for (std::size_t i = call.hasSelf; i < call.parameters.size(); ++i)
        list += Quoted(NameOf(call.parameters[i], table)) + ", ";
    // Self is taken off here too, or the count would be one higher than the list it belongs to.
    return list + fmt::format("least = {}}}", call.minArguments - call.hasSelf);
}

/// The classes, enumerations and members of the binding table, with the script names of their types.
std::string Description()
{
    const BindingTable& table = *LuaBinder::Table();
    std::string classes, enums, members;
    for (const ClassInfo& info : table.classes()) {
        if (info.isEnum) {
            std::string values;
            // Only the static fields are values of the enumeration; any other kind of member would
            // end up among the samples for its type.
            for (const auto& [name, member] : info.members)
                if (member.kind == Member::Kind::StaticField)
                    values += Quoted(name) + ", ";
            // The key is the plain name, since a parameter type names its enumeration that way.
            // The full path goes along because the walk needs it to find the enumeration table and
            // read the values from it.
            enums += fmt::format("[{}] = {{path = {}, values = {{{}}}}},\n", Quoted(info.name), Quoted(info.FullName()),
                                 values);
            continue;
        }
        std::string ancestors;
        // The chain starts with the class itself, so a class C derived from B gives "C", "B". The
        // walk files a live object under each of these names, which is how a C can be passed where
        // a B is wanted.
        for (const ClassInfo* at = &info; at; at = at->base)
            ancestors += Quoted(at->name) + ", ";
        // Classes are keyed by full name, as that is what BoxOf returns for an object. The plain
        // name is kept beside it for matching parameter types, and may be shared by several
        // classes; the walk keeps a list of paths for each.
        classes +=
            fmt::format("[{}] = {{name = {}, component = {}, object = {}, ancestors = {{{}}}}},\n",
                        Quoted(info.FullName()), Quoted(info.name), IsComponent(info), IsObject(info), ancestors);
        for (const auto& [name, member] : info.members) {
            // Names with two leading underscores are Lua's form for metamethods. They are left out
            // with the "[]" entry, as the walk reaches members by plain name.
            if (IsLeftAlone(info, name) || name.starts_with("__") || name == "[]")
                continue;
            // The first overload decides for the member. The check for an empty list has to come
            // first, as a field may have no calls and front() on an empty list is undefined.
            const bool isMethod = !member.calls.empty() && member.calls.front().hasSelf;
            const char* kind = member.kind == Member::Kind::Function ? (isMethod ? "method" : "function")
                               : member.kind == Member::Kind::Field  ? "field"
                                                                     : "static";
            std::string overloads;
            // For fields and statics the setters take the place of the calls, and the first type
            // of each is that of the value assigned. A member that can only be read gets an empty
            // list, which the walk takes as a sign to read it and write nothing.
            for (const Overload& call : member.kind == Member::Kind::Function ? member.calls : member.setters)
                overloads += Parameters(call, table) + ", ";
            members += fmt::format("{{path = {}, name = {}, kind = {:?}, overloads = {{{}}}}},\n",
                                   Quoted(info.FullName()), Quoted(name), kind, overloads);
        }
    }
    return "return {classes = {" + classes + "}, enums = {" + enums + "}, members = {" + members + "}}";
}

/// boxOf(value) -> the full class name of a host object and whether it is alive, or nothing.
int BoxOf(lua_State* L)
{
    const detail::Box* box = detail::ToBox(L, 1);
    // With no results, both values are nil in Lua, so a plain value counts as not alive, just like
    // a destroyed object. Where the walk must tell the two apart, it checks that there is a class
    // name as well.
    if (!box || !box->type)
        return 0;
    // Lua copies the text, so the string need not outlive this call.
    lua_pushstring(L, box->type->FullName().c_str());
    lua_pushboolean(L, box->IsAlive());
    return 2;
}

// Live objects are kept in a pool by class name, at most four for each. When a type has none, make
// tries a component on a new holder, or New without arguments and Instance, and last New with
// typical arguments. The busy mark stops that last way from calling itself when New needs an
// object of its own class. A type that may be absent also gets nil and, where one can be made, a
// destroyed object. NIL stands for nil in the sample lists, as a real nil would leave a hole; real
// turns it back just before the call.
constexpr const char* kWalk = R"lua(
local table_, boxOf = ...
local classes, enums = table_.classes, table_.enums
local NIL = setmetatable({}, {__tostring = function() return "nil" end})

local function at(path)
    local value = _G
    for part in path:gmatch("[^.]+") do value = value and rawget(value, part) end
    return value or require(path)
end

-- Live objects of each class, by its name and the names of its bases. Every object that a call returns joins them.
local pool, byName = {}, {}
for path, class in pairs(classes) do
    byName[class.name] = byName[class.name] or {}
    table.insert(byName[class.name], path)
end
local function alive(value)
    local _, isAlive = boxOf(value)
    return isAlive
end
local function remember(value)
    local path, isAlive = boxOf(value)
    if not isAlive or not classes[path] then return end
    for _, name in ipairs(classes[path].ancestors) do
        local list = pool[name] or {}
        pool[name] = list
        local known = false
        for _, other in ipairs(list) do known = known or rawequal(other, value) end
        if not known and #list < 4 then list[#list + 1] = value end
    end
end
local makers = {}
local function make(path)
    local class, made = classes[path], nil
    if class.component then
        local holder = Engine.SceneObject.New("holder")
        local ok, component = pcall(holder.AddComponent, holder, at(path))
        made = ok and component or holder:GetComponent(at(path))
    else
        local ok, instance = pcall(function() return at(path).New() end)
        made = ok and instance or nil
        local ok2, single = pcall(function() return at(path).Instance end)
        if ok2 and single ~= nil then remember(single) end
        if made == nil and makers[path] and not makers[path].busy then
            makers[path].busy = true
            makers[path].make()
            makers[path].busy = false
        end
    end
    if made ~= nil then remember(made) end
end
local function liveOf(name)
    for pass = 1, 2 do
        for _, value in ipairs(pool[name] or {}) do
            if alive(value) then return value end
        end
        if pass == 1 then
            for _, path in ipairs(byName[name] or {}) do make(path) end
        end
    end
end
local function destroyedOf(name)
    for _, path in ipairs(byName[name] or {}) do
        local class = classes[path]
        if class.component then
            local holder = Engine.SceneObject.New("gone")
            local ok, component = pcall(holder.AddComponent, holder, at(path))
            component = ok and component or holder:GetComponent(at(path))
            Engine.Object.DestroyImmediate(holder)
            if component ~= nil then return component end
        elseif class.object then
            local ok, object = pcall(function() return at(path).New() end)
            if ok and object ~= nil then
                Engine.Object.DestroyImmediate(object)
                return object
            end
        end
    end
end

local function real(value) if value ~= NIL then return value end end

-- Typical valid values of a type, by its script name.
local integers = {
    small = {1, 0, 3, -1, 127}, usmall = {1, 0, 3, 255},
    i32 = {1, 0, 3, -1, 2147483647, -2147483648}, u32 = {1, 0, 3, -1, 4294967295, -2147483648},
    i64 = {1, 0, 3, -1, 2 ^ 53, "9223372036854775807"}, u64 = {1, 0, 3, 2 ^ 53, "18446744073709551615"},
}
local fixed = {
    boolean = {true, false},
    number = {1, 0, 0.5, -2.25, 1000},
    integer = {1, 0, 3},
    string = {"text", "", "Grüße, 世界 ✓"},
    ["function?"] = {function() end, NIL},
    ["function"] = {function() end},
    ["table?"] = {{}, NIL},
    table = {{}},
    any = {1, "text", NIL},
    value = {1, "text"},
    ByteArray = {"bytes"},
    ["number or {min, max}"] = {1, {0, 2}},
    ["{stateType, enableLua}"] = {{stateType = FSM.StateType.GAME_STATE_LAUNCHER, enableLua = true}},
}
local function typical(type)
    if fixed[type] then return fixed[type] end
    local kind = type:match("^integer:(%w+)%??$")
    if kind then
        local values = {unpack(integers[kind])}
        if type:sub(-1) == "?" then values[#values + 1] = NIL end
        return values
    end
    if type == "Vector2" then return {Vector2.New(1, 2), Vector2.New(-0.5, 0), {x = 3, y = 4}} end
    if type == "Vector3" then return {Vector3.New(1, -2, 3.5), Vector3.New(0, 0, 0), {x = 1, y = 2, z = 3}} end
    if type == "Vector4" then return {Vector4.New(1, 2, 3, 4)} end
    if type == "Quaternion" then return {Quaternion.New(0, 0, 0, 1), Quaternion.New(0, 0.6, 0, 0.8)} end
    if type == "Color" then return {Color.New(1, 0.5, 0, 1), Color.New(0, 0, 0, 0)} end
    if type == "Rect" then return {Rect.New(0, 0, 10, 20)} end
    if type == "class" then return {Engine.Transform} end
    local optional = type:match("^(.*)%?$")
    if optional then
        local values = {unpack(typical(optional))}
        values[#values + 1] = NIL
        local gone = destroyedOf(optional)
        if gone ~= nil then values[#values + 1] = gone end
        return values
    end
    local element = type:match("^live (.*)$") or type
    local inner = element:match("^{(.*)}$")
    if inner and inner:match("^%[") then return {{}} end
    if inner then
        local values = typical(inner)
        local lists = {{}, {real(values[1])}}
        local last = values[#values]
        if boxOf(last) and not alive(last) then lists[#lists + 1] = {last} end
        return lists
    end
    if enums[type] then
        local enum, values = at(enums[type].path), {}
        for _, name in ipairs(enums[type].values) do values[#values + 1] = enum[name] end
        return values
    end
    local object = liveOf(type)
    return object ~= nil and {object} or {}
end

-- A refusal by the binding layer of a value that fits the declared type is the fault looked for. Errors of the
-- member's own are allowed: it may have good reason to reject a value.
local faults, calls, unreached = {}, 0, {}
-- A plain table or any value may need more than its type says, such as an entry, which the member then asks for.
local loose = {["table?"] = true, table = true, any = true, value = true}
-- `types` are the declared types of the arguments, or that of the value assigned.
local function isRefusal(message, types)
    if message:find(", got nothing)", 1, true) then return true end
    local argument = message:match(": bad argument (%d+) %(")
    if argument then return not loose[types[tonumber(argument)]] end
    if message:find(": bad value %(") then return not loose[types[1]] end
    return message:find(": bad self %(expected") or message:find("too many arguments")
end
local function describe(value)
    if type(value) == "string" then return string.format("%q", value) end
    return tostring(value)
end
local function try(what, types, f, ...)
    calls = calls + 1
    local ok, message = pcall(f, ...)
    if not ok and type(message) ~= "string" then message = "a raised " .. type(message) end
    if not ok and isRefusal(message, types) then faults[#faults + 1] = what .. ": " .. message end
    return ok, message
end

-- Fields for which nil stands for a default object.
local fallsBack = {["Engine.Graphic.material"] = true, ["Engine.ScrollView.viewport"] = true,
    ["ScrollGrid.Content"] = true}
-- Whether a value read back is the one written. Numbers may be clamped or wrapped by their field, and records are
-- copied, so only booleans, texts, enumeration values, objects and absent values are compared.
local function same(what, declared, read, written)
    if written == NIL or (boxOf(written) and not alive(written)) then return read == nil or fallsBack[what] end
    if enums[declared] then return read == written end
    local path = boxOf(written)
    if type(written) == "boolean" or type(written) == "string" or (path and classes[path].object) then
        return rawequal(read, written)
    end
    return true
end

local function walkField(what, type, get, set)
    local ok, read = try(what .. " read", {}, get)
    if not ok then return end
    remember(read)
    local wrote, message = pcall(set, read)
    if not wrote then faults[#faults + 1] = what .. " refuses what it reads, " .. describe(read) .. ": " .. message end
    for _, value in ipairs(typical(type)) do
        if try(what .. " = " .. describe(value), {type}, set, real(value)) then
            local okRead, back = pcall(get)
            if not okRead then
                faults[#faults + 1] = what .. " cannot be read after = " .. describe(value) .. ": " .. back
            elseif not same(what, type, back, value) then
                faults[#faults + 1] = what .. " = " .. describe(value) .. " reads " .. describe(back)
            end
        end
    end
    pcall(set, read)
end

-- Whether an overload of the member takes `count` arguments.
local function takes(overloads, count)
    for _, parameters in ipairs(overloads) do
        if count >= parameters.least and (count <= #parameters or parameters[#parameters] == "...") then return true end
    end
    return false
end

local function walkCall(what, parameters, call, overloads)
    local least = parameters.least
    if parameters[#parameters] == "..." then parameters = {unpack(parameters, 1, #parameters - 1)} end
    local arguments = {}
    for i, type in ipairs(parameters) do
        arguments[i] = typical(type)[1]
        if arguments[i] == nil then return false end
    end
    local count = #parameters
    local function callWith(list)
        local plain, shown = {}, {}
        for i = 1, count do
            plain[i] = real(list[i])
            shown[i] = describe(list[i])
        end
        local ok, first = try(what .. "(" .. table.concat(shown, ", ") .. ")", parameters, call, unpack(plain, 1, count))
        if ok then remember(first) end
    end
    callWith(arguments)
    -- The parameters after the last that must be passed may be left out, and one fewer is refused as missing.
    if least < count then
        count = least
        callWith(arguments)
        count = #parameters
    end
    if least > 0 and not takes(overloads, least - 1) then
        local plain, shown = {}, {}
        for i = 1, least - 1 do plain[i], shown[i] = real(arguments[i]), describe(arguments[i]) end
        calls = calls + 1
        local ok, message = pcall(call, unpack(plain, 1, least - 1))
        local missing = string.format(": bad argument %d (expected ", least)
        message = tostring(message)
        if ok or not message:find(missing, 1, true) or not message:find(", got nothing)", 1, true) then
            faults[#faults + 1] = what .. "(" .. table.concat(shown, ", ") .. ") is not refused as one argument short: "
                .. message
        end
    end
    for i, type in ipairs(parameters) do
        for k, value in ipairs(typical(type)) do
            if k > 1 then
                local varied = {unpack(arguments, 1, count)}
                varied[i] = value
                callWith(varied)
            end
        end
    end
    return true
end

-- One member with each of its overloads; false when no object of a type that it needs can be had yet.
local function walkMember(m)
    local class = at(m.path)
    local what = m.path .. "." .. m.name
    if m.kind == "function" then
        local reached = true
        for _, parameters in ipairs(m.overloads) do
            reached = walkCall(what, parameters, class[m.name], m.overloads) and reached
        end
        return reached
    elseif m.kind == "static" then
        local get = function() return class[m.name] end
        if #m.overloads == 0 then try(what, {}, get) end
        for _, parameters in ipairs(m.overloads) do
            walkField(what, parameters[1], get, function(v) class[m.name] = v end)
        end
        return true
    end
    local name = classes[m.path].name
    if liveOf(name) == nil then return false end
    local self = function() return liveOf(name) end
    if m.kind == "method" then
        local reached = true
        for _, parameters in ipairs(m.overloads) do
            local method = class[m.name]
            reached = walkCall(what, parameters, function(...) return method(self(), ...) end, m.overloads) and reached
        end
        return reached
    end
    if #m.overloads == 0 then
        local ok, read = try(what, {}, function() return self()[m.name] end)
        if ok then remember(read) end
    end
    for _, parameters in ipairs(m.overloads) do
        local object = self()
        walkField(what, parameters[1], function() return object[m.name] end, function(v) object[m.name] = v end)
    end
    return true
end

for _, m in ipairs(table_.members) do
    if m.name == "New" and m.kind == "function" then
        makers[m.path] = {make = function() walkMember(m) end}
    end
end
for path in pairs(classes) do make(path) end
-- Objects that only a particular call hands over.
local ground = Engine.SceneObject.New("ground")
ground:AddComponent(require "Engine.BoxCollider").size = Vector3.New(100, 2, 100)
remember(Engine.Physics.RayCast(Vector3.New(0, 10, 0), Vector3.New(0, -1, 0)))
local machine = FSM.StateMachine.New({{stateType = FSM.StateType.GAME_STATE_LAUNCHER}})
machine:ForceChangeState(FSM.StateType.GAME_STATE_LAUNCHER)
remember(machine:GetCurrentState())
local protocols = Qorin.Networking.ProtocolFactory.Instance
protocols:AddLuaProto(1200, '{"Table": [{"Name": "ID"}, {"Name": "code", "Type": 7}]}')
remember(protocols:CreateLuaProto(1200, "\1\0"))
-- Objects that only some member hands over are there for the members that need them in a later round.
local waiting = table_.members
repeat
    local later = {}
    for _, m in ipairs(waiting) do
        if not walkMember(m) then later[#later + 1] = m end
    end
    local progress = #later < #waiting
    waiting = later
until not progress
for _, m in ipairs(waiting) do unreached[m.path] = true end
local classesUnreached = {}
for path in pairs(unreached) do classesUnreached[#classesUnreached + 1] = path end
table.sort(classesUnreached)
unreached = classesUnreached
return {faults = table.concat(faults, "\n"), calls = calls,
    unreached = table.concat(unreached, " ")}
)lua";

/// Every member of the binding table, called and assigned with typical values of its types: integers of every
/// width, numbers, texts, both booleans, each value of an enumeration, fitting objects, nil and destroyed objects
/// where a value may be absent. Fields also take what they read. The binding layer refuses none of these, nor a call
/// that leaves out the arguments that have defaults; a call with one argument fewer than those it must pass is refused
/// as missing that argument.
struct EveryValue : Walk {};

// A call is first made with the first sample of each parameter, then varied one parameter at a
// time. For (boolean, number), both required, with 2 and 5 samples and no shorter overload, that
// is 1 + 1 + 4 calls and one more with an argument missing. A field is read, given its own value
// back, then given each sample and read again. Last it gets its first value back, so that later
// members do not meet the leftovers. Members named New are also registered as makers before
// anything else is walked.
TEST_F(EveryValue, IsTakenWhereItsTypeIs)
{
    // The walk switches a state machine to the launcher state to get hold of a state object, so
    // the factory has to be able to create one before the script runs.
    Global<StateFactory>().CreateState = CreateBootState;
    lua_pushcfunction(lua.raw(), BoxOf);
    // The reference is taken while the function is on the stack; the pop then leaves the stack as
    // it was, and the function is passed on through the reference.
    const LuaFunctionRef boxOf(lua.raw(), -1);
    lua_pop(lua.raw(), 1);
    const LuaValue description = lua.DoString(Description(), "description");
    // The walk reads its two inputs from the varargs, so it is wrapped in a function that can be
    // called from here with the description and boxOf, in that order.
    const LuaValue walk = lua.DoString(std::string("return function(...) ") + kWalk + " end", "walk");
    const auto result = walk.If<LuaFunctionRef>()->Call<LuaTableRef>(description, boxOf);
    // The faults come as one text with a line for each, so a failure shows them all. A refusal is
    // known by its wording, such as "bad argument 2 (" or "too many arguments". If the binding
    // layer changes these messages, the patterns in isRefusal and the test for a missing argument
    // have to follow, or refusals pass as errors of the member's own. Refusals of loosely typed
    // arguments, such as plain tables, are let through unless an argument is missing.
    EXPECT_EQ(result.Get<std::string>("faults"), "");
    // The count guards against a walk that reaches little and so finds no faults. Members without
    // a needed object wait for the next round, and the rounds end when one leaves as many waiting
    // as before. The classes of those left are sorted, because pairs has no fixed order and the
    // text below is compared exactly.
    EXPECT_GT(result.Get<double>("calls"), 5'000);
    // Objects that come from content (bundles, clips, skeletons) or from touches, and a request message, which no
    // script can make, with the members that send one.
    EXPECT_EQ(result.Get<std::string>("unreached"),
              "Engine.AudioClip Engine.Bone Engine.Bundle Engine.KeyframeClip Engine.KeyframeState Engine.Skeleton "
              "Engine.SkeletonData Engine.SkeletonSlot Engine.TextAsset Engine.Touch Engine.TrackEntry "
              "KwelTcpClient Qorin.Networking.ProtocolFactory Qorin.Networking.ReqLuaMessage TcpBattleClientHelper");
    Frames(3);
    // What the members logged is not judged; only the faults gathered by the walk count.
    log.TakeErrors();
}

} // namespace
} // namespace dischost
