#include "lua/host/pb/PbEncode.h"

#include <google/protobuf/stubs/common.h>

#include <cstdint>
#include <limits>
#include <string_view>

#include "lua/host/pb/PbNames.h"
#include "lua/host/pb/PbState.h"
#include "lua/host/pb/PbWire.h"

namespace luapb {
namespace gp = google::protobuf;
using Type = gp::FieldDescriptor::Type;

namespace {

[[noreturn]] void BadValue(lua_State* L, int index, const FieldPlan& f, const char* expected) {
  Fail(L, "pb.encode: field \"%s\": %s expected, got %s", f.field->full_name().c_str(), expected,
       luaL_typename(L, index));
}

void Expect(lua_State* L, int index, const FieldPlan& f, int type, const char* expected) {
  if (lua_type(L, index) != type) BadValue(L, index, f, expected);
}

template <class T>
T CheckInteger(lua_State* L, int index, const FieldPlan& f) {
  int isInteger = 0;
  const lua_Integer value = lua_tointegerx(L, index, &isInteger);
  if (!isInteger || lua_type(L, index) != LUA_TNUMBER) BadValue(L, index, f, "integer");
  // 64-bit fields take every Lua integer; an unsigned one reads its bits (-1 is the largest).
  if constexpr (sizeof(T) < sizeof(lua_Integer)) {
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
      Fail(L, "pb.encode: field \"%s\": %I out of range", f.field->full_name().c_str(), value);
    }
  }
  return static_cast<T>(value);
}

lua_Number CheckNumber(lua_State* L, int index, const FieldPlan& f) {
  Expect(L, index, f, LUA_TNUMBER, "number");
  return lua_tonumber(L, index);
}

int CheckEnum(lua_State* L, int index, const FieldPlan& f) {
  if (lua_type(L, index) != LUA_TSTRING) return CheckInteger<int32_t>(L, index, f);
  const char* name = lua_tostring(L, index);
  const auto* value = f.field->enum_type()->FindValueByName(name);
  if (!value) {
    Fail(L, "pb.encode: field \"%s\": no value \"%s\" in enum %s", f.field->full_name().c_str(), name,
         f.field->enum_type()->full_name().c_str());
  }
  return value->number();
}

std::string_view CheckString(lua_State* L, int index, const FieldPlan& f) {
  Expect(L, index, f, LUA_TSTRING, "string");
  size_t size = 0;
  const char* data = lua_tolstring(L, index, &size);
  if (f.utf8 && !gp::internal::IsStructurallyValidUTF8(data, static_cast<int>(size))) {
    Fail(L, "pb.encode: String field '%s' contains invalid UTF-8 data", f.field->full_name().c_str());
  }
  return {data, size};
}

// Puts the varint of the length of what `out` holds after `start` in front of it.
void InsertLength(std::string& out, size_t start) {
  char bytes[10];
  const int n = VarintTo(bytes, out.size() - start);
  out.insert(start, bytes, static_cast<size_t>(n));
}

class Encoder {
 public:
  Encoder(lua_State* L, PbSchemas& schemas, std::string& out)
      : L(L), schemas_(schemas), out_(out), names_(L) {}

  void Message(int index, const TypePlan& plan, int depth) {
    if (depth > kMaxDepth) Fail(L, "pb.encode: messages nested deeper than %d levels", kMaxDepth);
    luaL_checkstack(L, 6, "pb.encode: nesting too deep");
    const int names = names_.Push(plan);
    for (const FieldPlan& f : plan.fields) {
      FieldNames::PushName(L, names, plan, f);
      if (lua_rawget(L, index) != LUA_TNIL && !LaterOneofMemberGiven(index, names, f)) {
        Field(lua_gettop(L), f, depth);
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }

 private:
  bool LaterOneofMemberGiven(int index, int names, const FieldPlan& f) {
    for (size_t other : f.oneofLater) {
      lua_rawgeti(L, names, static_cast<lua_Integer>(other + 1));
      const bool given = lua_rawget(L, index) != LUA_TNIL;
      lua_pop(L, 1);
      if (given) return true;
    }
    return false;
  }

  void Field(int value, const FieldPlan& f, int depth) {
    if (!f.repeated) return Tagged(value, f, depth, !f.presence);
    Expect(L, value, f, LUA_TTABLE, "table");
    if (f.map) return Map(value, f, depth);
    const lua_Unsigned size = lua_rawlen(L, value);
    size_t start = 0;
    if (f.packed) {
      if (size == 0) return;
      PutTag(out_, f.number, kLength);
      start = out_.size();
    }
    for (lua_Unsigned i = 1; i <= size; ++i) {
      lua_rawgeti(L, value, static_cast<lua_Integer>(i));
      f.packed ? Value(lua_gettop(L), f, depth) : Tagged(lua_gettop(L), f, depth, false);
      lua_pop(L, 1);
    }
    if (f.packed) InsertLength(out_, start);
  }

  // Tag and value; a value whose bytes are all zero (0, false, "", a 0.0) is taken back when
  // `skipDefault`, as libprotobuf does not write a proto3 scalar at its default.
  void Tagged(int value, const FieldPlan& f, int depth, bool skipDefault) {
    const size_t mark = out_.size();
    PutTag(out_, f.number, f.wire);
    const size_t start = out_.size();
    Value(value, f, depth);
    if (skipDefault && out_.find_first_not_of('\0', start) == std::string::npos) out_.resize(mark);
  }

  // Every pair of the table becomes an entry of key and value, both always written.
  void Map(int table, const FieldPlan& f, int depth) {
    const TypePlan& entry = schemas_.Plan(f);
    lua_pushnil(L);
    while (lua_next(L, table)) {
      PutTag(out_, f.number, kLength);
      const size_t start = out_.size();
      // A copy of the key, so reading it as text cannot change the one lua_next goes on from.
      lua_pushvalue(L, -2);
      Tagged(lua_gettop(L), entry.fields[0], depth, false);
      lua_pop(L, 1);
      Tagged(lua_gettop(L), entry.fields[1], depth, false);
      lua_pop(L, 1);
      InsertLength(out_, start);
    }
  }

  void Value(int index, const FieldPlan& f, int depth) {
    switch (f.type) {
      case Type::TYPE_INT32:
        return PutVarint(out_,
                         static_cast<uint64_t>(static_cast<int64_t>(CheckInteger<int32_t>(L, index, f))));
      case Type::TYPE_INT64:
        return PutVarint(out_, static_cast<uint64_t>(CheckInteger<int64_t>(L, index, f)));
      case Type::TYPE_UINT32:
        return PutVarint(out_, CheckInteger<uint32_t>(L, index, f));
      case Type::TYPE_UINT64:
        return PutVarint(out_, static_cast<uint64_t>(CheckInteger<int64_t>(L, index, f)));
      case Type::TYPE_SINT32:
        return PutVarint(out_, ZigZag(CheckInteger<int32_t>(L, index, f)));
      case Type::TYPE_SINT64:
        return PutVarint(out_, ZigZag(CheckInteger<int64_t>(L, index, f)));
      case Type::TYPE_FIXED32:
        return PutFixed<uint32_t>(out_, CheckInteger<uint32_t>(L, index, f));
      case Type::TYPE_SFIXED32:
        return PutFixed<int32_t>(out_, CheckInteger<int32_t>(L, index, f));
      case Type::TYPE_FIXED64:
        return PutFixed<uint64_t>(out_, static_cast<uint64_t>(CheckInteger<int64_t>(L, index, f)));
      case Type::TYPE_SFIXED64:
        return PutFixed<int64_t>(out_, CheckInteger<int64_t>(L, index, f));
      case Type::TYPE_DOUBLE:
        return PutFixed<double>(out_, CheckNumber(L, index, f));
      case Type::TYPE_FLOAT:
        return PutFixed<float>(out_, static_cast<float>(CheckNumber(L, index, f)));
      case Type::TYPE_BOOL:
        Expect(L, index, f, LUA_TBOOLEAN, "boolean");
        return out_.push_back(lua_toboolean(L, index) ? '\1' : '\0');
      case Type::TYPE_ENUM:
        return PutVarint(out_, static_cast<uint64_t>(static_cast<int64_t>(CheckEnum(L, index, f))));
      case Type::TYPE_STRING:
      case Type::TYPE_BYTES: {
        const std::string_view text = CheckString(L, index, f);
        PutVarint(out_, text.size());
        out_.append(text);
        return;
      }
      case Type::TYPE_MESSAGE: {
        Expect(L, index, f, LUA_TTABLE, "table");
        const size_t start = out_.size();
        Message(index, schemas_.Plan(f), depth + 1);
        return InsertLength(out_, start);
      }
      case Type::TYPE_GROUP:
        Fail(L, "pb.encode: field \"%s\": groups are not supported", f.field->full_name().c_str());
    }
  }

  lua_State* L;
  PbSchemas& schemas_;
  std::string& out_;
  FieldNames names_;
};

}  // namespace

void EncodeTable(lua_State* L, int index, PbSchemas& schemas, const TypePlan& plan, std::string& out,
                 int depth) {
  const int top = lua_gettop(L);
  Encoder(L, schemas, out).Message(index, plan, depth);
  lua_settop(L, top);
}

}  // namespace luapb
