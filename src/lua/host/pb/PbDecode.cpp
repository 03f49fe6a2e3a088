#include "lua/host/pb/PbDecode.h"

#include <google/protobuf/stubs/common.h>

#include <cstdint>
#include <string>

#include "lua/host/pb/PbNames.h"
#include "lua/host/pb/PbState.h"
#include "lua/host/pb/PbWire.h"

namespace luapb {
namespace gp = google::protobuf;
using Type = gp::FieldDescriptor::Type;

namespace {

// The message being read: its table, its plan and the Lua array of its field names.
struct Scope {
  int index;
  int names;
  const TypePlan& plan;
};

class Decoder {
 public:
  Decoder(lua_State* L, PbSchemas& schemas, const char* typeName)
      : L(L), schemas_(schemas), typeName_(typeName), names_(L) {}

  void Message(WireReader& r, int index, const TypePlan& plan, int depth) {
    if (depth > kMaxDepth) Bad(("nested deeper than " + std::to_string(kMaxDepth) + " levels").c_str());
    luaL_checkstack(L, 10, "pb.decode: nesting too deep");
    const Scope scope{index, names_.Push(plan), plan};
    while (!r.AtEnd()) {
      const uint64_t tag = Checked(r, r.Varint());
      const auto number = static_cast<uint32_t>(tag >> 3);
      const auto wire = static_cast<uint32_t>(tag & 7);
      if (number == 0 || (tag >> 32) != 0) Bad("invalid tag");
      if (wire == kEndGroup) Bad("end of a group that did not start");
      const FieldPlan* f = plan.ByNumber(number);
      if (!f || !Field(r, scope, *f, wire, depth)) Skip(r, wire, number, depth);
    }
    if (plan.anyDefaults) Defaults(scope);
    lua_pop(L, 1);
  }

 private:
  [[noreturn]] void Bad(const char* why) {
    Fail(L, "pb.decode: bad wire data for \"%s\" (%s)", typeName_, why);
  }

  template <class T>
  T Checked(WireReader& r, T value) {
    if (r.error) Bad(r.error);
    return value;
  }

  // Reads one occurrence of a known field; false when its wire type is not the field's, which
  // makes it an unknown field, as for libprotobuf.
  bool Field(WireReader& r, const Scope& scope, const FieldPlan& f, uint32_t wire, int depth) {
    const WireType expected = f.wire;
    if (f.type == Type::TYPE_GROUP) return false;
    if (f.repeated && !f.map && wire == kLength && expected != kLength) {
      Packed(r, scope, f);
      return true;
    }
    if (wire != expected) return false;
    if (f.map) {
      MapEntry(r, scope, f, depth);
    } else if (f.repeated) {
      const lua_Integer size = PushTableAt(scope, f);
      if (PushValue(r, f, depth)) lua_rawseti(L, -2, size + 1);
      lua_pop(L, 1);
    } else if (f.type == Type::TYPE_MESSAGE) {
      // A message given twice merges, as libprotobuf's does.
      const TypePlan& plan = schemas_.Plan(f);
      PushTableAt(scope, f, static_cast<int>(plan.fields.size()));
      WireReader inner = Inner(r);
      Message(inner, lua_gettop(L), plan, depth + 1);
      lua_pop(L, 1);
      ClearOtherMembers(scope, f);
    } else {
      FieldNames::PushName(L, scope.names, scope.plan, f);
      if (PushValue(r, f, depth)) {
        lua_rawset(L, scope.index);
        ClearOtherMembers(scope, f);
      } else {
        lua_pop(L, 1);
      }
    }
    return true;
  }

  WireReader Inner(WireReader& r) {
    const std::string_view bytes = Checked(r, r.Bytes());
    return WireReader{bytes.data(), bytes.data() + bytes.size()};
  }

  // Pushes the table under the field's name in the scope's table, made there (with room for
  // `fields` fields) when it holds none; its length.
  lua_Integer PushTableAt(const Scope& scope, const FieldPlan& f, int fields = 0) {
    FieldNames::PushName(L, scope.names, scope.plan, f);
    if (lua_rawget(L, scope.index) == LUA_TTABLE) return static_cast<lua_Integer>(lua_rawlen(L, -1));
    lua_pop(L, 1);
    lua_createtable(L, 0, fields);
    FieldNames::PushName(L, scope.names, scope.plan, f);
    lua_pushvalue(L, -2);
    lua_rawset(L, scope.index);
    return 0;
  }

  void ClearOtherMembers(const Scope& scope, const FieldPlan& f) {
    for (size_t other : f.oneofOthers) {
      lua_rawgeti(L, scope.names, static_cast<lua_Integer>(other + 1));
      lua_pushnil(L);
      lua_rawset(L, scope.index);
    }
  }

  void Packed(WireReader& r, const Scope& scope, const FieldPlan& f) {
    WireReader inner = Inner(r);
    lua_Integer size = PushTableAt(scope, f);
    while (!inner.AtEnd()) {
      if (PushValue(inner, f, 0)) lua_rawseti(L, -2, ++size);
    }
    lua_pop(L, 1);
  }

  // An entry of key and value, each its default when absent.
  void MapEntry(WireReader& r, const Scope& scope, const FieldPlan& f, int depth) {
    const TypePlan& entry = schemas_.Plan(f);
    const FieldPlan& key = entry.fields[0];
    const FieldPlan& value = entry.fields[1];
    WireReader inner = Inner(r);
    lua_settop(L, lua_gettop(L) + 2);
    const int valueSlot = lua_gettop(L);
    const int keySlot = valueSlot - 1;
    while (!inner.AtEnd()) {
      const uint64_t tag = Checked(inner, inner.Varint());
      const auto number = static_cast<uint32_t>(tag >> 3);
      const auto wire = static_cast<uint32_t>(tag & 7);
      if (number == 0 || (tag >> 32) != 0) Bad("invalid tag");
      const FieldPlan* which = number == 1 ? &key : number == 2 ? &value : nullptr;
      if (which && wire == which->wire && PushValue(inner, *which, depth)) {
        lua_replace(L, which == &key ? keySlot : valueSlot);
      } else if (!which || wire != which->wire) {
        Skip(inner, wire, number, depth);
      }
    }
    if (lua_isnil(L, keySlot)) {
      PushDefault(key, depth);
      lua_replace(L, keySlot);
    }
    if (lua_isnil(L, valueSlot)) {
      PushDefault(value, depth);
      lua_replace(L, valueSlot);
    }
    PushTableAt(scope, f);
    lua_insert(L, keySlot);
    lua_rawset(L, keySlot);
    lua_pop(L, 1);
  }

  // Pushes one value of the field's type; false (nothing pushed) for a number a proto2 enum
  // does not name.
  bool PushValue(WireReader& r, const FieldPlan& f, int depth) {
    switch (f.type) {
      case Type::TYPE_INT32:
        lua_pushinteger(L, static_cast<int32_t>(Checked(r, r.Varint())));
        break;
      case Type::TYPE_INT64:
      case Type::TYPE_UINT64:
        lua_pushinteger(L, static_cast<lua_Integer>(Checked(r, r.Varint())));
        break;
      case Type::TYPE_UINT32:
        lua_pushinteger(L, static_cast<uint32_t>(Checked(r, r.Varint())));
        break;
      case Type::TYPE_SINT32:
        lua_pushinteger(L, static_cast<int32_t>(UnZigZag(static_cast<uint32_t>(Checked(r, r.Varint())))));
        break;
      case Type::TYPE_SINT64:
        lua_pushinteger(L, UnZigZag(Checked(r, r.Varint())));
        break;
      case Type::TYPE_BOOL:
        lua_pushboolean(L, Checked(r, r.Varint()) != 0);
        break;
      case Type::TYPE_ENUM:
        return PushEnum(f, static_cast<int32_t>(Checked(r, r.Varint())));
      case Type::TYPE_FIXED32:
        lua_pushinteger(L, Checked(r, r.Fixed<uint32_t>()));
        break;
      case Type::TYPE_SFIXED32:
        lua_pushinteger(L, Checked(r, r.Fixed<int32_t>()));
        break;
      case Type::TYPE_FIXED64:
        lua_pushinteger(L, static_cast<lua_Integer>(Checked(r, r.Fixed<uint64_t>())));
        break;
      case Type::TYPE_SFIXED64:
        lua_pushinteger(L, Checked(r, r.Fixed<int64_t>()));
        break;
      case Type::TYPE_DOUBLE:
        lua_pushnumber(L, Checked(r, r.Fixed<double>()));
        break;
      case Type::TYPE_FLOAT:
        lua_pushnumber(L, static_cast<lua_Number>(Checked(r, r.Fixed<float>())));
        break;
      case Type::TYPE_STRING:
      case Type::TYPE_BYTES: {
        const std::string_view text = Checked(r, r.Bytes());
        if (f.utf8 && !gp::internal::IsStructurallyValidUTF8(text.data(), static_cast<int>(text.size()))) {
          Bad(("String field '" + f.field->full_name() + "' contains invalid UTF-8 data").c_str());
        }
        lua_pushlstring(L, text.data(), text.size());
        break;
      }
      case Type::TYPE_MESSAGE: {
        WireReader inner = Inner(r);
        const TypePlan& plan = schemas_.Plan(f);
        lua_createtable(L, 0, static_cast<int>(plan.fields.size()));
        Message(inner, lua_gettop(L), plan, depth + 1);
        break;
      }
      case Type::TYPE_GROUP:
        return false;
    }
    return true;
  }

  bool PushEnum(const FieldPlan& f, int32_t number) {
    if (const auto* value = f.field->enum_type()->FindValueByNumber(number)) {
      lua_pushstring(L, value->name().c_str());
      return true;
    }
    if (f.closedEnum) return false;
    lua_pushinteger(L, number);
    return true;
  }

  void PushDefault(const FieldPlan& f, int depth) {
    switch (f.field->cpp_type()) {
      case gp::FieldDescriptor::CPPTYPE_DOUBLE:
      case gp::FieldDescriptor::CPPTYPE_FLOAT:
        return lua_pushnumber(L, 0.0);
      case gp::FieldDescriptor::CPPTYPE_BOOL:
        return lua_pushboolean(L, 0);
      case gp::FieldDescriptor::CPPTYPE_STRING:
        lua_pushliteral(L, "");
        return;
      case gp::FieldDescriptor::CPPTYPE_ENUM:
        lua_pushstring(L, f.field->default_value_enum()->name().c_str());
        return;
      case gp::FieldDescriptor::CPPTYPE_MESSAGE: {
        const TypePlan& plan = schemas_.Plan(f);
        lua_createtable(L, 0, static_cast<int>(plan.fields.size()));
        WireReader none{nullptr, nullptr};
        Message(none, lua_gettop(L), plan, depth + 1);
        return;
      }
      default:
        return lua_pushinteger(L, 0);
    }
  }

  void Defaults(const Scope& scope) {
    for (const FieldPlan& f : scope.plan.fields) {
      if (f.presence || f.repeated) continue;
      FieldNames::PushName(L, scope.names, scope.plan, f);
      if (lua_rawget(L, scope.index) == LUA_TNIL) {
        FieldNames::PushName(L, scope.names, scope.plan, f);
        PushDefault(f, 0);
        lua_rawset(L, scope.index);
      }
      lua_pop(L, 1);
    }
  }

  void Skip(WireReader& r, uint32_t wire, uint32_t number, int depth) {
    switch (wire) {
      case kVarint:
        Checked(r, r.Varint());
        return;
      case kFixed64:
        Checked(r, r.Fixed<uint64_t>());
        return;
      case kLength:
        Checked(r, r.Bytes());
        return;
      case kFixed32:
        Checked(r, r.Fixed<uint32_t>());
        return;
      case kStartGroup:
        return SkipGroup(r, number, depth + 1);
      default:
        Bad("invalid wire type");
    }
  }

  void SkipGroup(WireReader& r, uint32_t number, int depth) {
    if (depth > kMaxDepth) Bad(("nested deeper than " + std::to_string(kMaxDepth) + " levels").c_str());
    while (!r.AtEnd()) {
      const uint64_t tag = Checked(r, r.Varint());
      const auto wire = static_cast<uint32_t>(tag & 7);
      if (wire == kEndGroup) {
        if ((tag >> 3) != number) Bad("end of a group that did not start");
        return;
      }
      if ((tag >> 3) == 0 || (tag >> 32) != 0) Bad("invalid tag");
      Skip(r, wire, static_cast<uint32_t>(tag >> 3), depth);
    }
    Bad("truncated group");
  }

  lua_State* L;
  PbSchemas& schemas_;
  const char* typeName_;
  FieldNames names_;
};

}  // namespace

void DecodeMessage(lua_State* L, int index, PbSchemas& schemas, const TypePlan& plan, std::string_view bytes,
                   const char* typeName) {
  WireReader reader{bytes.data(), bytes.data() + bytes.size()};
  const int top = lua_gettop(L);
  Decoder(L, schemas, typeName).Message(reader, index, plan, 0);
  lua_settop(L, top);
}

}  // namespace luapb
