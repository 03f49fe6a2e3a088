#include "lua/host/pb/PbEncode.h"

#include <google/protobuf/stubs/common.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "lua/host/pb/PbNames.h"
#include "lua/host/pb/PbState.h"

namespace luapb {
namespace gp = google::protobuf;
using Type = gp::FieldDescriptor::Type;

namespace {

// The errors are kept out of the way of the values' paths.
[[noreturn, gnu::cold, gnu::noinline]] void BadValue(lua_State* L, int index, const FieldPlan& f,
                                                     const char* expected) {
  Fail(L, "pb.encode: field \"%s\": %s expected, got %s", f.field->full_name().c_str(), expected,
       luaL_typename(L, index));
}

// `type` is the Lua type of the value at `index`, known from reading it.
void Expect(lua_State* L, int index, int type, const FieldPlan& f, int wanted, const char* expected) {
  if (type != wanted) BadValue(L, index, f, expected);
}

[[noreturn, gnu::cold, gnu::noinline]] void OutOfRange(lua_State* L, const FieldPlan& f, lua_Integer value) {
  Fail(L, "pb.encode: field \"%s\": %I out of range", f.field->full_name().c_str(), value);
}

[[noreturn, gnu::cold, gnu::noinline]] void NotUtf8(lua_State* L, const FieldPlan& f) {
  Fail(L, "pb.encode: String field '%s' contains invalid UTF-8 data", f.field->full_name().c_str());
}

template <class T>
T CheckInteger(lua_State* L, int index, int type, const FieldPlan& f) {
  int isInteger = 0;
  const lua_Integer value = type == LUA_TNUMBER ? lua_tointegerx(L, index, &isInteger) : 0;
  if (!isInteger) BadValue(L, index, f, "integer");
  // 64-bit fields take every Lua integer; an unsigned one reads its bits (-1 is the largest).
  if constexpr (sizeof(T) < sizeof(lua_Integer)) {
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
      OutOfRange(L, f, value);
  }
  return static_cast<T>(value);
}

lua_Number CheckNumber(lua_State* L, int index, int type, const FieldPlan& f) {
  Expect(L, index, type, f, LUA_TNUMBER, "number");
  return lua_tonumberx(L, index, nullptr);
}

std::string_view CheckString(lua_State* L, int index, int type, const FieldPlan& f) {
  Expect(L, index, type, f, LUA_TSTRING, "string");
  size_t size = 0;
  const char* data = lua_tolstring(L, index, &size);
  if (f.utf8 && !gp::internal::IsStructurallyValidUTF8(data, static_cast<int>(size))) NotUtf8(L, f);
  return {data, size};
}

// The values of this many fields stay on the stack before they are all popped at once.
constexpr int kValuesPerPop = 16;

class Encoder {
 public:
  Encoder(lua_State* L, PbSchemas& schemas, FieldNames& names, WireWriter& out)
      : L(L), schemas_(schemas), out_(out), names_(names) {}

  // The fields' values are read above `top`, the stack's top, which is where it is left.
  void Message(int index, int top, const TypePlan& plan, int depth) {
    if (depth > kMaxDepth) Fail(L, "pb.encode: messages nested deeper than %d levels", kMaxDepth);
    luaL_checkstack(L, kValuesPerPop + 6, "pb.encode: nesting too deep");
    const lua_Integer names = names_.Base(plan);
    int value = top;
    for (const FieldPlan& f : plan.fields) {
      if (value == top + kValuesPerPop) {
        lua_settop(L, top);
        value = top;
      }
      names_.PushNameAt(names, f.place);
      const int type = lua_rawget(L, index);
      ++value;
      if (type != LUA_TNIL && (f.oneofLater.empty() || !LaterOneofMemberGiven(index, plan, f))) {
        Field(value, type, plan, f, depth);
      }
    }
    lua_settop(L, top);
  }

 private:
  bool LaterOneofMemberGiven(int index, const TypePlan& plan, const FieldPlan& f) {
    for (size_t other : f.oneofLater) {
      names_.PushName(plan, plan.fields[other]);
      const bool given = lua_rawget(L, index) != LUA_TNIL;
      lua_pop(L, 1);
      if (given) return true;
    }
    return false;
  }

  void Field(int value, int type, const TypePlan& plan, const FieldPlan& f, int depth) {
    if (!f.repeated) return Single(value, type, plan, f, depth);
    Expect(L, value, type, f, LUA_TTABLE, "table");
    if (f.map) return Map(value, f, depth);
    const lua_Unsigned size = lua_rawlen(L, value);
    if (size == 0) return;
    const int element = value + 1;
    size_t mark = 0;
    if (f.packed) {
      out_.Tag(f.tag, f.tagSize);
      mark = out_.BeginLength();
    }
    for (lua_Unsigned i = 1; i <= size; ++i) {
      const int elementType = lua_rawgeti(L, value, static_cast<lua_Integer>(i));
      if (!f.packed) out_.Tag(f.tag, f.tagSize);
      Value(element, elementType, plan, f, depth);
      lua_settop(L, value);
    }
    if (f.packed) out_.EndLength(mark);
  }

  // Tag and value; a proto3 scalar at its default is taken back, as libprotobuf does not write
  // one.
  void Single(int value, int type, const TypePlan& plan, const FieldPlan& f, int depth) {
    const size_t mark = out_.Size();
    out_.Tag(f.tag, f.tagSize);
    const bool zero = Value(value, type, plan, f, depth);
    if (zero && !f.presence) out_.Truncate(mark);
  }

  // Every pair of the table becomes an entry of key and value, both always written. Reading a
  // key never converts it in place (a number key of a string field is refused), so lua_next can
  // go on from it.
  void Map(int table, const FieldPlan& f, int depth) {
    const TypePlan& entry = schemas_.Plan(f);
    const FieldPlan& key = entry.fields[0];
    const FieldPlan& value = entry.fields[1];
    lua_pushnil(L);
    while (lua_next(L, table)) {
      out_.Tag(f.tag, f.tagSize);
      const size_t mark = out_.BeginLength();
      out_.Tag(key.tag, key.tagSize);
      Value(table + 1, lua_type(L, table + 1), entry, key, depth);
      out_.Tag(value.tag, value.tagSize);
      Value(table + 2, lua_type(L, table + 2), entry, value, depth);
      lua_settop(L, table + 1);
      out_.EndLength(mark);
    }
  }

  // Writes the value; whether all its bytes are zero (0, false, "", a 0.0: a proto3 scalar at its
  // default).
  bool Value(int index, int type, const TypePlan& plan, const FieldPlan& f, int depth) {
    switch (f.type) {
      case Type::TYPE_INT32:
        return Varint(static_cast<uint64_t>(static_cast<int64_t>(CheckInteger<int32_t>(L, index, type, f))));
      case Type::TYPE_INT64:
      case Type::TYPE_UINT64:
        return Varint(static_cast<uint64_t>(CheckInteger<int64_t>(L, index, type, f)));
      case Type::TYPE_UINT32:
        return Varint(CheckInteger<uint32_t>(L, index, type, f));
      case Type::TYPE_SINT32:
        return Varint(ZigZag(CheckInteger<int32_t>(L, index, type, f)));
      case Type::TYPE_SINT64:
        return Varint(ZigZag(CheckInteger<int64_t>(L, index, type, f)));
      case Type::TYPE_FIXED32:
        return Fixed<uint32_t>(CheckInteger<uint32_t>(L, index, type, f));
      case Type::TYPE_SFIXED32:
        return Fixed<int32_t>(CheckInteger<int32_t>(L, index, type, f));
      case Type::TYPE_FIXED64:
        return Fixed<uint64_t>(static_cast<uint64_t>(CheckInteger<int64_t>(L, index, type, f)));
      case Type::TYPE_SFIXED64:
        return Fixed<int64_t>(CheckInteger<int64_t>(L, index, type, f));
      case Type::TYPE_DOUBLE:
        return Fixed<double>(CheckNumber(L, index, type, f));
      case Type::TYPE_FLOAT:
        return Fixed<float>(static_cast<float>(CheckNumber(L, index, type, f)));
      case Type::TYPE_BOOL: {
        Expect(L, index, type, f, LUA_TBOOLEAN, "boolean");
        const bool value = lua_toboolean(L, index);
        out_.Byte(value ? '\1' : '\0');
        return !value;
      }
      case Type::TYPE_ENUM:
        return Varint(static_cast<uint64_t>(static_cast<int64_t>(EnumNumber(index, type, plan, f))));
      case Type::TYPE_STRING:
      case Type::TYPE_BYTES: {
        const std::string_view text = CheckString(L, index, type, f);
        out_.Varint(text.size());
        out_.Bytes(text.data(), text.size());
        return text.empty();
      }
      case Type::TYPE_MESSAGE:
        Nested(index, type, f, depth);
        return false;
      case Type::TYPE_GROUP:
        Fail(L, "pb.encode: field \"%s\": groups are not supported", f.field->full_name().c_str());
    }
    return false;
  }

  // Kept apart so that the scalars' path does not carry what a nested message needs.
  [[gnu::noinline]] void Nested(int index, int type, const FieldPlan& f, int depth) {
    Expect(L, index, type, f, LUA_TTABLE, "table");
    const size_t mark = out_.BeginLength();
    Message(index, index, schemas_.Plan(f), depth + 1);
    out_.EndLength(mark);
  }

  bool Varint(uint64_t value) {
    out_.Varint(value);
    return value == 0;
  }
  template <class T>
  bool Fixed(T value) {
    out_.Fixed<T>(value);
    std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t> bits;
    std::memcpy(&bits, &value, sizeof(T));
    return bits == 0;
  }

  // A value name through the enum's table of values; a number as it is.
  int32_t EnumNumber(int index, int type, const TypePlan& plan, const FieldPlan& f) {
    if (type != LUA_TSTRING) return CheckInteger<int32_t>(L, index, type, f);
    names_.PushEnum(plan, f);
    lua_pushvalue(L, index);
    if (lua_rawget(L, -2) != LUA_TNUMBER) {
      Fail(L, "pb.encode: field \"%s\": no value \"%s\" in enum %s", f.field->full_name().c_str(),
           lua_tostring(L, index), f.field->enum_type()->full_name().c_str());
    }
    const auto number = static_cast<int32_t>(lua_tointegerx(L, -1, nullptr));
    lua_pop(L, 2);
    return number;
  }

  lua_State* L;
  PbSchemas& schemas_;
  WireWriter& out_;
  FieldNames& names_;
};

}  // namespace

void EncodeTable(lua_State* L, int index, PbSchemas& schemas, FieldNames& names, const TypePlan& plan,
                 WireWriter& out) {
  Encoder(L, schemas, names, out).Message(index, lua_gettop(L), plan, 0);
}

}  // namespace luapb
