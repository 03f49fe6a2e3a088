/*
 * Answers type queries from Lua by turning libprotobuf descriptors into plain Lua values. The Push
 * functions leave a fixed number of values on the stack and return that number, which serves
 * either as a lua_CFunction's result count or as the row size for AddRow. The listing queries
 * first copy everything into a table of rows, then return a closure over it that NextRow steps
 * through. No descriptor is kept in that closure, so it can outlive the pool it was made from.
 */
#include "lua/host/pb/PbTypes.h"

#include "engine/lua_boundary.h"
#include "lua/host/pb/PbState.h"

namespace luapb {
namespace gp = google::protobuf;
using Cpp = gp::FieldDescriptor::CppType;

namespace {

// The pool's full names have no leading dot: "game.Item" is pushed as ".game.Item".
void PushFullName(lua_State* L, const std::string& fullName) { lua_pushstring(L, ("." + fullName).c_str()); }

int PushTypeOf(lua_State* L, const gp::Descriptor* message) {
  PushFullName(L, message->full_name());
  lua_pushstring(L, message->name().c_str());
  lua_pushstring(L, message->options().map_entry() ? "map" : "message");
  return 3;
}

int PushTypeOf(lua_State* L, const gp::EnumDescriptor* enumeration) {
  PushFullName(L, enumeration->full_name());
  lua_pushstring(L, enumeration->name().c_str());
  lua_pushstring(L, "enum");
  return 3;
}

// Pushes exactly one value in every case, nil included, because PushField counts on it.
void PushDefault(lua_State* L, const gp::FieldDescriptor* field) {
  if (!field->has_default_value()) return lua_pushnil(L);
  switch (field->cpp_type()) {
    case Cpp::CPPTYPE_INT32:
      return lua_pushinteger(L, field->default_value_int32());
    case Cpp::CPPTYPE_INT64:
      return lua_pushinteger(L, field->default_value_int64());
    case Cpp::CPPTYPE_UINT32:
      return lua_pushinteger(L, field->default_value_uint32());
    // Lua integers are signed, so values above 2^63 - 1 wrap: 18446744073709551615 arrives as -1.
    case Cpp::CPPTYPE_UINT64:
      return lua_pushinteger(L, static_cast<lua_Integer>(field->default_value_uint64()));
    case Cpp::CPPTYPE_DOUBLE:
      return lua_pushnumber(L, field->default_value_double());
    case Cpp::CPPTYPE_FLOAT:
      return lua_pushnumber(L, field->default_value_float());
    case Cpp::CPPTYPE_BOOL:
      return lua_pushboolean(L, field->default_value_bool());
    case Cpp::CPPTYPE_ENUM:
      lua_pushstring(L, field->default_value_enum()->name().c_str());
      return;
    // Pushed with its length, because a bytes default may contain zeros.
    case Cpp::CPPTYPE_STRING:
      lua_pushlstring(L, field->default_value_string().data(), field->default_value_string().size());
      return;
    // A message field cannot declare a default, so the check at the top has already returned; the
    // case completes the switch.
    case Cpp::CPPTYPE_MESSAGE:
      return lua_pushnil(L);
  }
}

// Packed is tested first because a packed field is repeated as well and would otherwise be
// reported as "repeated".
const char* Label(const gp::FieldDescriptor* field) {
  if (field->is_packed()) return "packed";
  if (field->is_repeated()) return "repeated";
  return field->is_required() ? "required" : "optional";
}

int PushField(lua_State* L, const gp::FieldDescriptor* field) {
  lua_pushstring(L, field->name().c_str());
  lua_pushinteger(L, field->number());
  // A map field is a message field too: it gives the name of its entry type, which Type reports as
  // "map".
  if (field->message_type()) {
    PushFullName(L, field->message_type()->full_name());
  } else if (field->enum_type()) {
    PushFullName(L, field->enum_type()->full_name());
  } else {
    lua_pushstring(L, field->type_name());
  }
  PushDefault(L, field);
  lua_pushstring(L, Label(field));
  // The synthetic oneof behind a proto3 `optional` field is left out here, so such a field gives
  // nil. The nil still takes its slot, keeping the count at six.
  const gp::OneofDescriptor* oneof = field->real_containing_oneof();
  oneof ? (void)lua_pushstring(L, oneof->name().c_str()) : lua_pushnil(L);
  return 6;
}

// Appends the values on top of the stack (`count` of them) as one row of the array at `rows`.
void AddRow(lua_State* L, int rows, int count) {
  // The row goes below its values, then they are popped into it from last to first. With a count
  // of 3 the row sits at -4, then -3, then -2, which is the -i - 1 of the loop.
  lua_createtable(L, count, 1);
  lua_insert(L, -count - 1);
  for (int i = count; i >= 1; --i) lua_rawseti(L, -i - 1, i);
  // The count is stored because a row can hold nils (no default, no oneof), which make the table's
  // own length unreliable.
  lua_pushinteger(L, count);
  lua_setfield(L, -2, "n");
  // `rows` must be an absolute index, since relative ones shift with the pushes above.
  lua_rawseti(L, rows, static_cast<lua_Integer>(lua_rawlen(L, rows)) + 1);
}

// The iterator over rows made when it was created (later loads do not change what it gives).
int NextRow(lua_State* L) {
  // Upvalue 1 is the table of rows and upvalue 2 the index of the last row given, starting at 0.
  // Past the end the index is left alone and nothing is returned, which ends a `for` loop and
  // gives the same result on further calls.
  const lua_Integer next = lua_tointeger(L, lua_upvalueindex(2)) + 1;
  if (lua_rawgeti(L, lua_upvalueindex(1), next) != LUA_TTABLE) return 0;
  lua_pushinteger(L, next);
  lua_replace(L, lua_upvalueindex(2));
  lua_getfield(L, -1, "n");
  const int count = static_cast<int>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  luaL_checkstack(L, count, nullptr);
  // Taken as an absolute index, because each push in the loop moves the relative ones.
  const int row = lua_gettop(L);
  for (int i = 1; i <= count; ++i) lua_rawgeti(L, row, i);
  return count;
}

int PushIterator(lua_State* L, int rows) {
  lua_pushvalue(L, rows);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, engine::LuaBinding<NextRow>, 2);
  return 1;
}

void AddEnumRow(lua_State* L, int rows, const gp::EnumDescriptor* enumeration) {
  // The argument is evaluated before the call, so the values are already on the stack when AddRow
  // starts.
  AddRow(L, rows, PushTypeOf(L, enumeration));
}

// Walks depth first: the message, its enums, then each nested message with its own contents. Map
// entry types are nested types, so they get rows as well.
void AddMessageRows(lua_State* L, int rows, const gp::Descriptor* message) {
  AddRow(L, rows, PushTypeOf(L, message));
  for (int i = 0; i < message->enum_type_count(); ++i) AddEnumRow(L, rows, message->enum_type(i));
  for (int i = 0; i < message->nested_type_count(); ++i) AddMessageRows(L, rows, message->nested_type(i));
}

}  // namespace

int Type(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  const PbSchemas& schemas = SchemasOf(L);
  if (const auto* message = schemas.Message(name)) return PushTypeOf(L, message);
  if (const auto* enumeration = schemas.Enum(name)) return PushTypeOf(L, enumeration);
  return 0;
}

// Goes through the files by name and, within each file, gives the top-level enums before the
// messages.
int Types(lua_State* L) {
  lua_newtable(L);
  const int rows = lua_gettop(L);
  for (const gp::FileDescriptor* file : SchemasOf(L).Files()) {
    for (int i = 0; i < file->enum_type_count(); ++i) AddEnumRow(L, rows, file->enum_type(i));
    for (int i = 0; i < file->message_type_count(); ++i) AddMessageRows(L, rows, file->message_type(i));
  }
  return PushIterator(L, rows);
}

int Fields(lua_State* L) {
  const gp::Descriptor* type = CheckMessageType(L, 1, "pb.fields");
  lua_newtable(L);
  const int rows = lua_gettop(L);
  for (int i = 0; i < type->field_count(); ++i) AddRow(L, rows, PushField(L, type->field(i)));
  return PushIterator(L, rows);
}

int Field(lua_State* L) {
  const gp::Descriptor* type = CheckMessageType(L, 1, "pb.field");
  const gp::FieldDescriptor* field = type->FindFieldByName(luaL_checkstring(L, 2));
  return field ? PushField(L, field) : 0;
}

}  // namespace luapb
