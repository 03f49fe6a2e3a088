#pragma once

#include <lua.hpp>

#include <string_view>

#include "lua/host/pb/PbNames.h"
#include "lua/host/pb/PbSchemas.h"

namespace luapb {

// Reads the wire bytes of a message of `plan`'s type into the Lua table at `index` (an absolute
// index), set raw. A field that tracks presence (proto2 fields, members of a oneof, messages,
// proto3 "optional") is set only when on the wire; a proto3 scalar without presence always is,
// with its default (0, false, "", the enum's first value) when the wire had none. Repeated fields
// become arrays and maps tables, both only when not empty; packed and unpacked forms both read.
// Enums read as their value names (a number a proto3 enum does not name stays a number; one a
// proto2 enum does not name is dropped, as libprotobuf does); 64-bit integers as Lua integers (an
// unsigned one above the largest signed as its bits). Unknown fields are skipped. Bytes that are
// not such a message (truncated, a bad tag, a proto3 string that is not UTF-8, nesting deeper
// than kMaxDepth) are a Lua error naming the type. `fresh`: the table is new and empty, so
// nothing needs to be looked up in it before it is set.
void DecodeMessage(lua_State* L, int index, PbSchemas& schemas, FieldNames& names, const TypePlan& plan,
                   std::string_view bytes, bool fresh);

}  // namespace luapb
