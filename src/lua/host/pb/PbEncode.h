#pragma once

#include <google/protobuf/message.h>
#include <lua.hpp>

namespace luapb {

// Fills `message` from the Lua table at `index` (an absolute index): each field of the type read
// by its name, absent (nil) fields left unset, keys that name no field ignored. A value of the
// wrong kind, an unknown enum name or nesting deeper than kMaxDepth is a Lua error naming the
// field.
void EncodeTable(lua_State* L, int index, google::protobuf::Message& message, int depth = 0);

}  // namespace luapb
