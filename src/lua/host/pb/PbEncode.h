#pragma once

#include <lua.hpp>

#include "lua/host/pb/PbNames.h"
#include "lua/host/pb/PbSchemas.h"
#include "lua/host/pb/PbWire.h"

namespace luapb {

// Appends the wire bytes of a message of `plan`'s type read from the Lua table at `index` (an
// absolute index), fields in number order as libprotobuf writes them: each field read raw by its
// name, absent (nil) fields and proto3 scalars at their defaults not written, keys that name no
// field ignored, of a oneof only the last member given. A value of the wrong kind, an unknown
// enum name, a proto3 string that is not UTF-8 or nesting deeper than kMaxDepth is a Lua error
// naming the field.
void EncodeTable(lua_State* L, int index, PbSchemas& schemas, FieldNames& names, const TypePlan& plan,
                 WireWriter& out);

}  // namespace luapb
