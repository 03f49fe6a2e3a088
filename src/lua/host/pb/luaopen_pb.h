#pragma once

#include <lua.hpp>

// The openers of the built-in Lua modules "pb" (a protocol-buffers codec over libprotobuf's
// descriptor pool) and "protoc" (.proto text loaded through libprotobuf's parser into the schemas "pb"
// uses); each returns its module table. Both share the schemas of their Lua state.
int luaopen_pb(lua_State* L);
int luaopen_protoc(lua_State* L);
