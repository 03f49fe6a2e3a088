#include "lua/host/pb/PbEncode.h"

#include <cstdint>
#include <limits>
#include <string>

#include "lua/host/pb/PbState.h"

namespace luapb {
namespace gp = google::protobuf;
using Cpp = gp::FieldDescriptor::CppType;

namespace {

// Where one value goes: a singular field is set, a repeated one grows by an element.
struct Slot {
  gp::Message* message;
  const gp::Reflection* reflection;
  const gp::FieldDescriptor* field;
  bool append;

  template <class V>
  using Setter = void (gp::Reflection::*)(gp::Message*, const gp::FieldDescriptor*, V) const;

  template <class V>
  void Store(V value, Setter<V> set, Setter<V> add) const {
    (reflection->*(append ? add : set))(message, field, std::move(value));
  }
};

[[noreturn]] void BadValue(lua_State* L, int index, const gp::FieldDescriptor* field, const char* expected) {
  Fail(L, "pb.encode: field \"%s\": %s expected, got %s", field->full_name().c_str(), expected,
       luaL_typename(L, index));
}

void Expect(lua_State* L, int index, const gp::FieldDescriptor* field, int type, const char* expected) {
  if (lua_type(L, index) != type) BadValue(L, index, field, expected);
}

template <class T>
T CheckInteger(lua_State* L, int index, const gp::FieldDescriptor* field) {
  Expect(L, index, field, LUA_TNUMBER, "integer");
  int isInteger = 0;
  lua_Integer value = lua_tointegerx(L, index, &isInteger);
  if (!isInteger) BadValue(L, index, field, "integer");
  // 64-bit fields take every Lua integer; an unsigned one reads its bits (-1 is the largest).
  if constexpr (sizeof(T) < sizeof(lua_Integer)) {
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
      Fail(L, "pb.encode: field \"%s\": %I out of range", field->full_name().c_str(), value);
    }
  }
  return static_cast<T>(value);
}

int CheckEnum(lua_State* L, int index, const gp::FieldDescriptor* field) {
  if (lua_type(L, index) != LUA_TSTRING) return CheckInteger<int32_t>(L, index, field);
  const char* name = lua_tostring(L, index);
  const auto* value = field->enum_type()->FindValueByName(name);
  if (!value) {
    Fail(L, "pb.encode: field \"%s\": no value \"%s\" in enum %s", field->full_name().c_str(), name,
         field->enum_type()->full_name().c_str());
  }
  return value->number();
}

std::string CheckString(lua_State* L, int index, const gp::FieldDescriptor* field) {
  Expect(L, index, field, LUA_TSTRING, "string");
  size_t size = 0;
  const char* data = lua_tolstring(L, index, &size);
  return std::string(data, size);
}

void Put(lua_State* L, int index, const Slot& slot, int depth) {
  using R = gp::Reflection;
  const gp::FieldDescriptor* field = slot.field;
  switch (field->cpp_type()) {
    case Cpp::CPPTYPE_INT32:
      return slot.Store<int32_t>(CheckInteger<int32_t>(L, index, field), &R::SetInt32, &R::AddInt32);
    case Cpp::CPPTYPE_INT64:
      return slot.Store<int64_t>(CheckInteger<int64_t>(L, index, field), &R::SetInt64, &R::AddInt64);
    case Cpp::CPPTYPE_UINT32:
      return slot.Store<uint32_t>(CheckInteger<uint32_t>(L, index, field), &R::SetUInt32, &R::AddUInt32);
    case Cpp::CPPTYPE_UINT64:
      return slot.Store<uint64_t>(static_cast<uint64_t>(CheckInteger<int64_t>(L, index, field)),
                                  &R::SetUInt64, &R::AddUInt64);
    case Cpp::CPPTYPE_DOUBLE:
      Expect(L, index, field, LUA_TNUMBER, "number");
      return slot.Store<double>(lua_tonumber(L, index), &R::SetDouble, &R::AddDouble);
    case Cpp::CPPTYPE_FLOAT:
      Expect(L, index, field, LUA_TNUMBER, "number");
      return slot.Store<float>(static_cast<float>(lua_tonumber(L, index)), &R::SetFloat, &R::AddFloat);
    case Cpp::CPPTYPE_BOOL:
      Expect(L, index, field, LUA_TBOOLEAN, "boolean");
      return slot.Store<bool>(lua_toboolean(L, index) != 0, &R::SetBool, &R::AddBool);
    case Cpp::CPPTYPE_ENUM:
      return slot.Store<int>(CheckEnum(L, index, field), &R::SetEnumValue, &R::AddEnumValue);
    case Cpp::CPPTYPE_STRING:
      return slot.Store<std::string>(CheckString(L, index, field), &R::SetString, &R::AddString);
    case Cpp::CPPTYPE_MESSAGE: {
      Expect(L, index, field, LUA_TTABLE, "table");
      gp::Message* inner = slot.append ? slot.reflection->AddMessage(slot.message, field)
                                       : slot.reflection->MutableMessage(slot.message, field);
      return EncodeTable(L, index, *inner, depth + 1);
    }
  }
}

// A map: every pair of the table becomes an entry message of key and value.
void PutMap(lua_State* L, int index, const Slot& slot, int depth) {
  const gp::Descriptor* entryType = slot.field->message_type();
  const gp::FieldDescriptor* keyField = entryType->map_key();
  const gp::FieldDescriptor* valueField = entryType->map_value();
  lua_pushnil(L);
  while (lua_next(L, index)) {
    gp::Message* entry = slot.reflection->AddMessage(slot.message, slot.field);
    const gp::Reflection* entryReflection = entry->GetReflection();
    // A number key is pushed again, so reading it as text for a string key leaves lua_next's intact.
    lua_pushvalue(L, -2);
    Put(L, lua_gettop(L), {entry, entryReflection, keyField, false}, depth);
    lua_pop(L, 1);
    Put(L, lua_gettop(L), {entry, entryReflection, valueField, false}, depth);
    lua_pop(L, 1);
  }
}

void PutArray(lua_State* L, int index, const Slot& slot, int depth) {
  const lua_Unsigned size = lua_rawlen(L, index);
  for (lua_Unsigned i = 1; i <= size; ++i) {
    lua_rawgeti(L, index, static_cast<lua_Integer>(i));
    Put(L, lua_gettop(L), slot, depth);
    lua_pop(L, 1);
  }
}

}  // namespace

void EncodeTable(lua_State* L, int index, gp::Message& message, int depth) {
  if (depth > kMaxDepth) Fail(L, "pb.encode: messages nested deeper than %d levels", kMaxDepth);
  luaL_checkstack(L, 4, "pb.encode: nesting too deep");
  const gp::Descriptor* type = message.GetDescriptor();
  const gp::Reflection* reflection = message.GetReflection();
  for (int i = 0; i < type->field_count(); ++i) {
    const gp::FieldDescriptor* field = type->field(i);
    // Read raw, so no Lua code runs while the message lives on the pool. The field's name stays
    // at one address, which Lua's string cache recognises.
    lua_pushstring(L, field->name().c_str());
    if (lua_rawget(L, index) != LUA_TNIL) {
      const int value = lua_gettop(L);
      const Slot slot{&message, reflection, field, field->is_repeated()};
      if (!field->is_repeated()) {
        Put(L, value, slot, depth);
      } else {
        Expect(L, value, field, LUA_TTABLE, "table");
        (field->is_map() ? PutMap : PutArray)(L, value, slot, depth);
      }
    }
    lua_pop(L, 1);
  }
}

}  // namespace luapb
