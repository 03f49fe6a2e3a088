#pragma once

#include <lua.hpp>

namespace luapb {

// The "pb" module's type queries, as lua_CFunctions (called behind the Lua boundary).

// pb.type(name): the full name (with the leading "."), the base name and "message", "map" or
// "enum"; nothing when the type is unknown.
int Type(lua_State* L);
// pb.types(): an iterator over every loaded type, giving what pb.type gives.
int Types(lua_State* L);
// pb.fields(type): an iterator over the message's fields in declaration order, each giving name,
// number, type (the full name of a message or enum, else the scalar's name: "int32", "bytes"...),
// default value (only an explicit one), label ("optional", "required", "repeated" or "packed")
// and the name of its oneof. An unknown type is a Lua error.
int Fields(lua_State* L);
// pb.field(type, name): what pb.fields gives for one field; nothing when there is none.
int Field(lua_State* L);

}  // namespace luapb
