#include "lua/host/pb/PbDecode.h"

#include <string>

namespace luapb {
namespace gp = google::protobuf;
using Cpp = gp::FieldDescriptor::CppType;

namespace {

void PushEnum(lua_State* L, const gp::FieldDescriptor* field, int number) {
  if (const auto* value = field->enum_type()->FindValueByNumber(number)) {
    lua_pushstring(L, value->name().c_str());
  } else {
    lua_pushinteger(L, number);
  }
}

void PushMessage(lua_State* L, const gp::Message& message) {
  luaL_checkstack(L, 4, "pb.decode: nesting too deep");
  lua_createtable(L, 0, message.GetDescriptor()->field_count());
  DecodeInto(L, lua_gettop(L), message);
}

// Pushes the field's value: the element `element` of a repeated field, or the singular value
// when `element` is negative.
void PushValue(lua_State* L, const gp::Message& message, const gp::FieldDescriptor* field, int element) {
  const gp::Reflection* r = message.GetReflection();
  const bool one = element < 0;
  switch (field->cpp_type()) {
    case Cpp::CPPTYPE_INT32:
      return lua_pushinteger(
          L, one ? r->GetInt32(message, field) : r->GetRepeatedInt32(message, field, element));
    case Cpp::CPPTYPE_INT64:
      return lua_pushinteger(
          L, one ? r->GetInt64(message, field) : r->GetRepeatedInt64(message, field, element));
    case Cpp::CPPTYPE_UINT32:
      return lua_pushinteger(
          L, one ? r->GetUInt32(message, field) : r->GetRepeatedUInt32(message, field, element));
    case Cpp::CPPTYPE_UINT64:
      return lua_pushinteger(L,
                             static_cast<lua_Integer>(one ? r->GetUInt64(message, field)
                                                          : r->GetRepeatedUInt64(message, field, element)));
    case Cpp::CPPTYPE_DOUBLE:
      return lua_pushnumber(
          L, one ? r->GetDouble(message, field) : r->GetRepeatedDouble(message, field, element));
    case Cpp::CPPTYPE_FLOAT:
      return lua_pushnumber(L,
                            one ? r->GetFloat(message, field) : r->GetRepeatedFloat(message, field, element));
    case Cpp::CPPTYPE_BOOL:
      return lua_pushboolean(L,
                             one ? r->GetBool(message, field) : r->GetRepeatedBool(message, field, element));
    case Cpp::CPPTYPE_ENUM:
      return PushEnum(
          L, field, one ? r->GetEnumValue(message, field) : r->GetRepeatedEnumValue(message, field, element));
    case Cpp::CPPTYPE_STRING: {
      std::string scratch;
      const std::string& text = one ? r->GetStringReference(message, field, &scratch)
                                    : r->GetRepeatedStringReference(message, field, element, &scratch);
      lua_pushlstring(L, text.data(), text.size());
      return;
    }
    case Cpp::CPPTYPE_MESSAGE:
      return PushMessage(
          L, one ? r->GetMessage(message, field) : r->GetRepeatedMessage(message, field, element));
  }
}

void PushRepeated(lua_State* L, const gp::Message& message, const gp::FieldDescriptor* field, int size) {
  const gp::Reflection* r = message.GetReflection();
  if (!field->is_map()) {
    lua_createtable(L, size, 0);
    for (int i = 0; i < size; ++i) {
      PushValue(L, message, field, i);
      lua_rawseti(L, -2, i + 1);
    }
    return;
  }
  const gp::Descriptor* entryType = field->message_type();
  lua_createtable(L, 0, size);
  for (int i = 0; i < size; ++i) {
    const gp::Message& entry = r->GetRepeatedMessage(message, field, i);
    PushValue(L, entry, entryType->map_key(), -1);
    PushValue(L, entry, entryType->map_value(), -1);
    lua_rawset(L, -3);
  }
}

}  // namespace

void DecodeInto(lua_State* L, int index, const gp::Message& message) {
  const gp::Descriptor* type = message.GetDescriptor();
  const gp::Reflection* r = message.GetReflection();
  for (int i = 0; i < type->field_count(); ++i) {
    const gp::FieldDescriptor* field = type->field(i);
    // Set raw, so no Lua code runs while the message lives on the pool.
    if (field->is_repeated()) {
      const int size = r->FieldSize(message, field);
      if (size == 0) continue;
      lua_pushstring(L, field->name().c_str());
      PushRepeated(L, message, field, size);
    } else {
      if (field->has_presence() && !r->HasField(message, field)) continue;
      lua_pushstring(L, field->name().c_str());
      PushValue(L, message, field, -1);
    }
    lua_rawset(L, index);
  }
}

}  // namespace luapb
