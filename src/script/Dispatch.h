#pragma once

#include "script/BindingTable.h"
#include "script/LuaRef.h"

#include <memory>

/// How a script's calls, reads and writes find their members. Tables and functions are made when first needed.
namespace dischost::detail {

/// Puts the class tables, the callback constructors and the openers of the lazy classes in their places.
void Install(lua_State* L, const BindingTable& table);

void PushMetatable(lua_State* L, const ClassInfo& info);

/// Pushes a script function that calls `member`, and keeps it alive.
void PushOwnedFunction(lua_State* L, std::shared_ptr<const Member> member);

/// The class whose table is at `index`, or null.
const ClassInfo* ToClass(lua_State* L, int index);

/// For errors: "nil", "number 2.5", "Vector3", "a destroyed Image".
std::string DescribeValue(lua_State* L, int index);

/// Notes in `error` which argument of a call of `overload` it belongs to: the `reading`-th, counted from 1, or when
/// that is 0, the one that held the wrong value.
void LocateWrongValue(lua_State* L, ValueError& error, const Overload& overload, int first, int reading);

} // namespace dischost::detail
