#pragma once

#include <google/protobuf/message.h>
#include <lua.hpp>

namespace luapb {

// Sets the fields of `message` into the Lua table at `index` (an absolute index). A field that
// tracks presence (proto2 fields, members of a oneof, messages, proto3 "optional") is set only when
// present; a proto3 scalar without presence always is, with its default (0, false, "", the enum's
// first value) when the wire had none. Repeated fields become arrays and maps tables, both only
// when not empty. Enums read as their value names (a number the enum does not name stays a number);
// 64-bit integers as Lua integers (an unsigned one above the largest signed as its bits).
void DecodeInto(lua_State* L, int index, const google::protobuf::Message& message);

}  // namespace luapb
