#pragma once

#include <lua.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "lua/host/pb/PbNames.h"
#include "lua/host/pb/PbSchemas.h"

namespace luapb {

// Nesting deeper than this is refused on encode and on decode (a table that contains itself, a
// wire message nested on purpose to exhaust the stack).
inline constexpr int kMaxDepth = 100;

// The schemas of L's state, shared by "pb" and "protoc"; created on first use and destroyed with
// the state.
PbSchemas& SchemasOf(lua_State* L);

// Raises a Lua error of lua_pushfstring's format.
[[noreturn]] void Fail(lua_State* L, const char* format, ...);

// The schemas, checked free to change (no encode or decode running); a Lua error naming
// `function` otherwise.
PbSchemas& CheckSchemasFree(lua_State* L, const char* function);

// Loads the set into the schemas; the error text, if any.
std::optional<std::string> LoadSchemas(lua_State* L, const google::protobuf::FileDescriptorSet& set,
                                       const char* function);

// The message type named by argument `arg`; a Lua error naming `function` when it is unknown.
const google::protobuf::Descriptor* CheckMessageType(lua_State* L, int arg, const char* function);

// The codec's plan of the message type named by argument `arg`, found through the cache of
// `names` (on the stack) first; a Lua error naming `function` when the type is unknown.
const TypePlan& CheckPlan(lua_State* L, int arg, const char* function, PbSchemas& schemas, FieldNames& names);

// The string argument `arg` as bytes (zeros included).
std::string_view CheckBytes(lua_State* L, int arg);

}  // namespace luapb
