/*
 * Connects Lua tables, objects and functions to the host's Members. Install puts class tables and
 * callback constructors at their dotted paths, and PushMetatable makes an object metatable on
 * first use. The hooks in those tables look up a Member and hand its overloads to Call, which
 * tries them in order and turns mismatches and C++ exceptions into script errors. Closures hold
 * plain addresses of ClassInfos, Members and Callbacks, so these must stay in place while scripts
 * can reach them; PushOwnedFunction ties a Member's lifetime to its function instead.
 */
#include "script/Dispatch.h"

#include "engine/base/Text.h"
#include "script/Box.h"
#include "script/LuaRef.h"
#include "script/LuaRuntime.h"

#include <fmt/core.h>

namespace dischost::detail {
namespace {

// Refers to the host's own object, not to a copy. T must match what was pushed as upvalue `n`, so
// a closure's upvalues must keep the order in which its function reads them.
template <class T>
const T& Upvalue(lua_State* L, int n)
{
    return *static_cast<const T*>(lua_touserdata(L, lua_upvalueindex(n)));
}

void PushPointer(lua_State* L, const void* pointer)
{
    lua_pushlightuserdata(L, const_cast<void*>(pointer));
}

// Reads real strings only. lua_tolstring would turn a number into a string in its stack slot, and
// an indexer still needs the number as it was.
std::string_view KeyAt(lua_State* L, int index)
{
    std::size_t size = 0;
    const char* text = lua_type(L, index) == LUA_TSTRING ? lua_tolstring(L, index, &size) : "";
    return {text, size};
}

std::string FullName(const Member& member)
{
    return member.owner ? member.owner->name + "." + member.name : member.name;
}

void PushError(lua_State* L, const std::string& message)
{
    luaL_where(L, 1);
    lua_pushlstring(L, message.data(), message.size());
    lua_concat(L, 2);
}

int Raise(lua_State* L, const std::string& message)
{
    PushError(L, message);
    RaiseError(L);
}

/// The overload that got furthest with the arguments, which is most likely the one that was meant.
struct Mismatch {
    const Overload* overload = nullptr;
    int argument = 0;
};

std::string Explain(lua_State* L, const Member& member, Mismatch mismatch, int first, int count)
{
    if (!mismatch.overload)
        return fmt::format("{}: too many arguments", FullName(member));
    // Self has a place in `parameters` but no number in the script: for a method, place 1 becomes
    // 0, which is self, and place 3 becomes argument 2.
    const int number = mismatch.argument - mismatch.overload->hasSelf;
    const std::string what = number == 0                             ? "self"
                             : member.kind == Member::Kind::Function ? fmt::format("argument {}", number)
                                                                     : "value";
    const TypeName expected = mismatch.overload->parameters[mismatch.argument - 1];
    return fmt::format("{}: bad {} (expected {}, got {})", FullName(member), what,
                       expected(*LuaRuntime::Of(L).bindings),
                       mismatch.argument > count ? "nothing" : DescribeValue(L, first + mismatch.argument - 1));
}

std::string ExplainWrongValue(const Member& member, const ValueError& error)
{
    // A negative number means that the error was not traced to an argument. Otherwise
    // LocateWrongValue has already allowed for self, so nothing is subtracted here, unlike in
    // Explain.
    if (error.argument < 0)
        return fmt::format("{}: {}", FullName(member), error.what());
    const std::string what = error.argument == 0                     ? "self"
                             : member.kind == Member::Kind::Function ? fmt::format("argument {}", error.argument)
                                                                     : "value";
    return fmt::format("{}: bad {} ({})", FullName(member), what, error.what());
}

bool AreNil(lua_State* L, int from, int end)
{
    for (; from < end; ++from)
        if (!lua_isnil(L, from))
            return false;
    return true;
}

/// Works on copies, since the next overload needs the arguments as they were.
int InvokeWithDefaults(lua_State* L, const Overload& overload, int first, int count)
{
    const int top = lua_gettop(L);
    const int parameters = static_cast<int>(overload.parameters.size());
    // Defaults belong to the last parameters: with 4 parameters and 2 defaults this is 2, so `i` =
    // 3 takes defaults[1].
    const int firstDefault = parameters - static_cast<int>(overload.defaults.size());
    if (!lua_checkstack(L, parameters + LUA_MINSTACK))
        throw std::runtime_error("stack overflow");
    for (int i = 0; i < parameters; ++i) {
        // A nil counts as left out and is replaced by the default too. Without a default, the
        // parameter's conversion has to deal with nil.
        if (i < count && !lua_isnil(L, first + i))
            lua_pushvalue(L, first + i);
        else if (i >= firstDefault && overload.defaults[i - firstDefault])
            overload.defaults[i - firstDefault](L);
        else
            lua_pushnil(L);
    }
    // The copies keep the parameters' order, so a failed position means the same as for the
    // originals. On success they may stay below the results, since Lua takes those from the top.
    const int results = overload.invoke(L, overload, top + 1);
    if (results < 0)
        lua_settop(L, top);
    return results;
}

/// Calls the first overload that takes the `count` values from position `first` on.
[[gnu::always_inline]] inline int Call(lua_State* L, const Member& member, const std::vector<Overload>& overloads,
                                       int first, int count)
{
    try {
        Mismatch nearest;
        for (const Overload& overload : overloads) {
            // Surplus nils are ignored. The count is compared first, so the maximal int of an
            // overload that takes the rest is not added to `first`.
            if (count > overload.maxArguments && !AreNil(L, first + overload.maxArguments, first + count))
                continue;
            if (count < overload.minArguments) {
                if (count + 1 > nearest.argument)
                    nearest = {&overload, count + 1};
                continue;
            }
            const int results = overload.defaults.empty() || overload.parameters.empty()
                                    ? overload.invoke(L, overload, first)
                                    : InvokeWithDefaults(L, overload, first, count);
            // A negative result is the position, counted from 1, of an argument that could not be
            // read. The callable has not run then, so the next overload can be tried.
            if (results >= 0) [[likely]]
                return results;
            if (-results > nearest.argument)
                nearest = {&overload, -results};
        }
        PushError(L, Explain(L, member, nearest, first, count));
    } catch (const ValueError& e) {
        PushError(L, ExplainWrongValue(member, e));
    } catch (const ScriptError& e) {
        LuaRuntime::Of(L).PushRaised(L, e);
    } catch (const std::exception& e) {
        PushError(L, FullName(member) + ": " + e.what());
    } catch (...) {
        // An error that the VM raised by itself, out of memory say, with its value on top of the stack.
    }
    // Stands after the try block, so the message strings and the caught exception are destroyed
    // before the error leaves. The value to raise is on top of the stack by now.
    RaiseError(L);
}

int CallFunction(lua_State* L)
{
    const Member& member = Upvalue<Member>(L, 1);
    return Call(L, member, member.calls, 1, lua_gettop(L));
}

int CallAny(lua_State* L, const Member& member, const std::vector<Overload>& overloads, int first, int count)
{
    return Call(L, member, overloads, first, count);
}

void PushFunction(lua_State* L, const Member& member)
{
    PushPointer(L, &member);
    lua_pushcclosure(L, CallFunction, 1);
}

// Needs the key still at position 2, so callers must refuse before they rearrange the stack.
int RefuseWrite(lua_State* L, const ClassInfo& info)
{
    const std::string_view key = KeyAt(L, 2);
    return Raise(L, info.Find(key) ? fmt::format("{}.{} is read-only", info.name, key)
                                   : fmt::format("{} has no field '{}'", info.name, key));
}

/// Upvalues: the ClassInfo, and a table with the functions and the fields' Members that were read so far.
int IndexObjectSlowly(lua_State* L)
{
    lua_settop(L, 2);
    const ClassInfo& info = Upvalue<ClassInfo>(L, 1);
    const Member* member = info.Find(KeyAt(L, 2));
    if (!member) {
        // Named members come before the indexer, which gets the object and the key. With neither,
        // the script reads nil.
        const Member* indexer = info.Find("[]");
        return indexer ? CallAny(L, *indexer, indexer->calls, 1, 2) : 0;
    }
    // A static getter takes no self, so it is called with no values. It is not cached.
    if (member->kind == Member::Kind::StaticField)
        return CallAny(L, *member, member->calls, 1, 0);

    const bool isField = member->kind == Member::Kind::Field;
    // A field is cached as a plain pointer, so that IndexObject can run its getter on each read; a
    // function is cached as the finished closure.
    isField ? PushPointer(L, member) : PushFunction(L, *member);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, lua_upvalueindex(2));
    return isField ? CallAny(L, *member, member->calls, 1, 1) : 1;
}

int IndexObject(lua_State* L)
{
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    // lua_touserdata gives null for a function and for nil, so just the cached fields get in here.
    if (const auto* field = static_cast<const Member*>(lua_touserdata(L, -1)))
        return Call(L, *field, field->calls, 1, 1);
    return lua_isnil(L, -1) ? IndexObjectSlowly(L) : 1;
}

int AssignToObject(lua_State* L)
{
    const ClassInfo& info = Upvalue<ClassInfo>(L, 1);
    const Member* member = info.Find(KeyAt(L, 2));
    const Member* indexer = member ? nullptr : info.Find("[]");
    if (indexer && !indexer->setters.empty())
        return CallAny(L, *indexer, indexer->setters, 1, 3);
    if (!member || member->setters.empty())
        return RefuseWrite(L, info);
    if (member->kind == Member::Kind::StaticField)
        return CallAny(L, *member, member->setters, 3, 1);
    // Takes the key out, so that the object and the value lie next to each other as the setter's
    // two arguments.
    lua_remove(L, 2);
    return CallAny(L, *member, member->setters, 1, 2);
}

int CollectObject(lua_State* L)
{
    // Lua frees the memory without running a destructor, so this assignment is what drops the
    // owner. The type stays, so that DescribeValue can still name a destroyed object.
    if (Box* box = ToBox(L, 1))
        *box = Box{.type = box->type};
    return 0;
}

int ObjectToString(lua_State* L)
{
    const Box* box = ToBox(L, 1);
    std::string text = DescribeValue(L, 1);
    if (box && box->IsAlive())
        text += box->object ? " \"" + box->object->name() + "\"" : fmt::format(": {}", box->pointer);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int IndexClass(lua_State* L)
{
    const Member* member = Upvalue<ClassInfo>(L, 1).Find(KeyAt(L, 2));
    if (!member || member->kind == Member::Kind::Field)
        return 0;
    if (member->kind == Member::Kind::StaticField)
        return CallAny(L, *member, member->calls, 1, 0);
    PushFunction(L, *member);
    // Stored in the class table itself, the function is found there next time without this hook.
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, 1);
    return 1;
}

/// Scripts may add functions of their own to a class.
int AssignToClass(lua_State* L)
{
    const ClassInfo& info = Upvalue<ClassInfo>(L, 1);
    const Member* member = info.Find(KeyAt(L, 2));
    if (member && member->kind == Member::Kind::StaticField && !member->setters.empty())
        return CallAny(L, *member, member->setters, 3, 1);
    // Functions are all that can be added, and not under the name of a field.
    if ((member && member->kind != Member::Kind::Function) || !lua_isfunction(L, 3))
        return RefuseWrite(L, info);
    lua_rawset(L, 1);
    return 0;
}

void SetHook(lua_State* L, const char* name, lua_CFunction hook, const ClassInfo& info)
{
    PushPointer(L, &info);
    lua_pushcclosure(L, hook, 1);
    lua_setfield(L, -2, name);
}

/// Keeps the hooks from the scripts, which could call them with anything.
void SealMetatable(lua_State* L, const ClassInfo& info)
{
    lua_pushstring(L, info.name.c_str());
    lua_setfield(L, -2, "__metatable");
}

void PushNewMetatable(lua_State* L, const ClassInfo& info)
{
    lua_newtable(L);
    PushPointer(L, &info);
    // The cache that IndexObject and IndexObjectSlowly share as their upvalue 2.
    lua_newtable(L);
    lua_pushcclosure(L, IndexObject, 2);
    lua_setfield(L, -2, "__index");
    SetHook(L, "__newindex", AssignToObject, info);
    SetHook(L, "__gc", CollectObject, info);
    SetHook(L, "__tostring", ObjectToString, info);
    // Comes after the hooks above, so a class's own __tostring replaces ObjectToString.
    for (const char* name : {"__add", "__sub", "__mul", "__div", "__eq", "__lt", "__le", "__len", "__tostring"}) {
        if (const Member* member = info.Find(name)) {
            PushFunction(L, *member);
            lua_setfield(L, -2, name);
        }
    }
    SealMetatable(L, info);
}

/// Pushes the table at a dotted path, making what is missing.
void PushPath(lua_State* L, std::string_view path)
{
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const std::string_view name : SplitNonEmpty(path, ".")) {
        lua_pushlstring(L, name.data(), name.size());
        // Raw access, so that a class table on the path does not run IndexClass.
        lua_rawget(L, -2);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, name.data(), name.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_remove(L, -2);
    }
}

/// Stores the value on top of the stack, and leaves it there.
void StoreAt(lua_State* L, std::string_view path, const std::string& name)
{
    PushPath(L, path);
    lua_pushstring(L, name.c_str());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void PushClassTable(lua_State* L, const ClassInfo& info)
{
    // The table may exist already: a class at "A.B" makes a table for "A", which gets its
    // metatable when class A is installed.
    PushPath(L, info.FullName());
    lua_createtable(L, 0, 3);
    SetHook(L, "__index", IndexClass, info);
    SetHook(L, "__newindex", AssignToClass, info);
    SealMetatable(L, info);
    lua_setmetatable(L, -2);

    registry::Push(L, registry::kClassTables);
    lua_pushvalue(L, -2);
    PushPointer(L, &info);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    if (!info.alias.empty())
        StoreAt(L, info.path, info.alias);
}

int OpenLazyClass(lua_State* L)
{
    PushClassTable(L, Upvalue<ClassInfo>(L, 1));
    return 1;
}

int CallWithTable(lua_State* L)
{
    // Inserting the table and then the function at the bottom turns (x) into (function, table, x).
    for (const int upvalue : {2, 1}) {
        lua_pushvalue(L, lua_upvalueindex(upvalue));
        lua_insert(L, 1);
    }
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

/// A script function is a callback as it is, so only one that comes with a table needs wrapping.
int MakeCallback(lua_State* L)
{
    const auto& callback = Upvalue<BindingTable::Callback>(L, 1);
    lua_settop(L, 2);
    const int bad = !lua_isfunction(L, 1) ? 1 : !lua_istable(L, 2) && !lua_isnil(L, 2) ? 2 : 0;
    if (bad)
        return Raise(L, fmt::format("{}.{}: bad argument {} (expected {}, got {})", callback.path, callback.name, bad,
                                    bad == 1 ? "function" : "table", DescribeValue(L, bad)));
    if (lua_isnil(L, 2))
        lua_pop(L, 1);
    else
        lua_pushcclosure(L, CallWithTable, 2);
    return 1;
}

} // namespace

void Install(lua_State* L, const BindingTable& table)
{
    for (const ClassInfo& info : table.classes()) {
        if (info.isLazy) {
            // The opener waits under the class's full name, where `require` looks for it; the
            // class table is not made until then.
            PushPath(L, "package.preload");
            SetHook(L, info.FullName().c_str(), OpenLazyClass, info);
        } else {
            PushClassTable(L, info);
        }
        lua_pop(L, 1);
    }
    for (const BindingTable::Callback& callback : table.callbacks) {
        PushPointer(L, &callback);
        lua_pushcclosure(L, MakeCallback, 1);
        StoreAt(L, callback.path, callback.name);
        lua_pop(L, 1);
    }
}

void PushMetatable(lua_State* L, const ClassInfo& info)
{
    registry::Push(L, registry::kMetatables);
    PushPointer(L, &info);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        PushNewMetatable(L, info);
        PushPointer(L, &info);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_remove(L, -2);
}

void PushOwnedFunction(lua_State* L, std::shared_ptr<const Member> member)
{
    static const ClassInfo kKeeper{.name = "function"};
    PushPointer(L, member.get());
    Box& keeper = *new (lua_newuserdata(L, sizeof(Box))) Box{.type = &kKeeper};
    PushMetatable(L, kKeeper);
    lua_setmetatable(L, -2);
    // The box takes over the member last, when its metatable with __gc is in place to release it.
    keeper.pointer = const_cast<Member*>(member.get());
    keeper.owner = std::const_pointer_cast<Member>(std::move(member));
    // A script's own finaliser can still reach the function after the keeper's has run.
    const auto call = [](lua_State* L) {
        // CollectObject clears the keeper's pointer but not upvalue 1, which may then point to a
        // destroyed Member.
        return Upvalue<Box>(L, 2).pointer ? CallFunction(L) : Raise(L, "the host's function is gone");
    };
    // Upvalue 1 is the member, as CallFunction expects; upvalue 2 keeps the box alive as long as
    // the closure.
    lua_pushcclosure(L, call, 2);
}

const ClassInfo* ToClass(lua_State* L, int index)
{
    if (!lua_istable(L, index))
        return nullptr;
    // Copied before the registry table is pushed, since a relative `index` would mean another slot
    // afterwards.
    lua_pushvalue(L, index);
    registry::Push(L, registry::kClassTables);
    lua_insert(L, -2);
    lua_rawget(L, -2);
    const auto* info = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return info;
}

void LocateWrongValue(lua_State* L, ValueError& error, const Overload& overload, int first, int reading)
{
    if (error.argument >= 0)
        return;
    const int parameters = static_cast<int>(overload.parameters.size());
    int argument = reading;
    // Once all arguments are read, `reading` is 0 and the error's stack index decides. With
    // `first` 1 and index 3 it is argument 3, which the script sees as 2 if the first is self. An
    // index into another coroutine's stack means nothing here.
    if (!argument && error.state == L && error.index >= first && error.index < first + parameters)
        argument = error.index - first + 1;
    // Failing that, looks for the argument with the same address as the error's holder. If none
    // matches, the number stays negative and the message names no argument.
    for (int i = 0; !argument && error.holder && i < parameters; ++i)
        if (lua_topointer(L, first + i) == error.holder)
            argument = i + 1;
    if (argument)
        error.argument = argument - overload.hasSelf;
}

std::string DescribeValue(lua_State* L, int index)
{
    if (const Box* box = ToBox(L, index))
        return (box->IsAlive() ? "" : "a destroyed ") + box->type->name;
    if (lua_type(L, index) == LUA_TNUMBER)
        return fmt::format("number {}", lua_tonumber(L, index));
    std::string name = luaL_typename(L, index);
    if (lua_getmetatable(L, index)) {
        // The registry slots from kValueClasses on run parallel to kValueClassNames, so the
        // position of an equal metatable gives the name.
        for (int i = 0; i < std::ssize(kValueClassNames); ++i) {
            registry::Push(L, registry::kValueClasses + i);
            if (lua_rawequal(L, -1, -2))
                name = kValueClassNames[i];
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    return name;
}

} // namespace dischost::detail
