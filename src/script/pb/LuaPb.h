#pragma once

struct lua_State;

/// Opens the scripts' protocol-buffer module, "pb". It has the entry and the conventions of lua-protobuf, which can be
/// linked in its place.
extern "C" int luaopen_pb(lua_State* L);
