#include "lua/host/pb/PbDecode.h"

#include <google/protobuf/stubs/common.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "lua/host/pb/PbNames.h"
#include "lua/host/pb/PbState.h"
#include "lua/host/pb/PbWire.h"

namespace luapb {
namespace gp = google::protobuf;
using Type = gp::FieldDescriptor::Type;

namespace {

// The message being read: its table, its plan, whether this decode made the table, and which of
// the plan's first fields it has set there. A field of a table it made that it has not set yet is
// known to be absent, so it is set without looking first.
struct Scope {
  int index;
  const TypePlan& plan;
  bool fresh;
  uint64_t set = 0;

  static size_t Place(const FieldPlan& f) { return f.place; }
  bool IsSet(size_t place) const { return place < TypePlan::kTracked && ((set >> place) & 1); }
  void Mark(const FieldPlan& f) {
    if (Place(f) < TypePlan::kTracked) set |= uint64_t{1} << Place(f);
  }
  bool KnownAbsent(const FieldPlan& f) const {
    return fresh && Place(f) < TypePlan::kTracked && !IsSet(Place(f));
  }
};

// A Lua table size hint from a count of values.
int SizeHint(size_t count) { return static_cast<int>(std::min<size_t>(count, INT_MAX)); }

// Steps over one value of the wire type; false when the bytes end or are bad first.
bool SkipValue(WireReader& r, uint32_t wire) {
  switch (wire) {
    case kVarint:
      r.Varint();
      break;
    case kFixed64:
      r.Fixed<uint64_t>();
      break;
    case kFixed32:
      r.Fixed<uint32_t>();
      break;
    default:
      r.Bytes();
      break;
  }
  return !r.error;
}

// How many values of one field follow each other from `r` on (its first value, whose tag was
// just read), each after the same tag: a repeated field is written as such a run, so its array
// can be made at its size. Bad bytes end the count; reading them again raises the error.
size_t RunLength(WireReader r, uint64_t tag, uint32_t wire) {
  size_t count = 1;
  while (SkipValue(r, wire) && !r.AtEnd() && r.Varint() == tag && !r.error) ++count;
  return count;
}

// How many varints a packed payload holds: one per byte below 0x80.
size_t CountVarints(const WireReader& r) {
  return static_cast<size_t>(
      std::count_if(r.p, r.end, [](char c) { return static_cast<uint8_t>(c) < 0x80; }));
}

class Decoder {
 public:
  Decoder(lua_State* L, PbSchemas& schemas, FieldNames& names, const char* typeName)
      : L(L), schemas_(schemas), typeName_(typeName), names_(names) {}

  void Message(WireReader& r, int index, const TypePlan& plan, int depth, bool fresh) {
    if (depth > kMaxDepth) Bad(("nested deeper than " + std::to_string(kMaxDepth) + " levels").c_str());
    luaL_checkstack(L, 10, "pb.decode: nesting too deep");
    Scope scope{index, plan, fresh};
    while (!r.AtEnd()) {
      const uint64_t tag = Checked(r, r.Varint());
      const auto number = static_cast<uint32_t>(tag >> 3);
      const auto wire = static_cast<uint32_t>(tag & 7);
      if (number == 0 || (tag >> 32) != 0) Bad("invalid tag");
      if (wire == kEndGroup) Bad("end of a group that did not start");
      const FieldPlan* f = plan.ByNumber(number);
      if (!f || !Field(r, scope, *f, tag, wire, depth)) Skip(r, wire, number, depth);
    }
    if (!plan.defaulted.empty()) Defaults(scope);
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

  // Reads one occurrence of a known field (a repeated one: the run of its values that starts
  // here); false when its wire type is not the field's, which makes it an unknown field, as for
  // libprotobuf.
  bool Field(WireReader& r, Scope& scope, const FieldPlan& f, uint64_t tag, uint32_t wire, int depth) {
    if (f.type == Type::TYPE_GROUP) return false;
    if (f.repeated && !f.map && wire == kLength && f.wire != kLength) {
      Packed(r, scope, f);
      return true;
    }
    if (wire != f.wire) return false;
    if (f.map) {
      MapRun(r, scope, f, tag, depth);
    } else if (f.repeated) {
      RepeatedRun(r, scope, f, tag, depth);
    } else if (f.type == Type::TYPE_MESSAGE) {
      // A message given twice merges, as libprotobuf's does.
      const TypePlan& plan = schemas_.Plan(f);
      const bool made = PushTableAt(scope, f, 0, static_cast<int>(plan.fields.size()));
      WireReader inner = Inner(r);
      Message(inner, lua_gettop(L), plan, depth + 1, made);
      lua_pop(L, 1);
      ClearOtherMembers(scope, f);
    } else {
      names_.PushName(scope.plan, f);
      if (PushValue(r, scope.plan, f, depth)) {
        lua_rawset(L, scope.index);
        scope.Mark(f);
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
  // `items` items and `fields` fields) when it holds none; whether it was made.
  bool PushTableAt(Scope& scope, const FieldPlan& f, int items, int fields) {
    if (!scope.KnownAbsent(f)) {
      names_.PushName(scope.plan, f);
      if (lua_rawget(L, scope.index) == LUA_TTABLE) return false;
      lua_pop(L, 1);
    }
    lua_createtable(L, items, fields);
    names_.PushName(scope.plan, f);
    lua_pushvalue(L, -2);
    lua_rawset(L, scope.index);
    scope.Mark(f);
    return true;
  }

  // Pushes the array of the field, made for `count` more values; how many it holds.
  lua_Integer PushArrayAt(Scope& scope, const FieldPlan& f, size_t count) {
    if (PushTableAt(scope, f, SizeHint(count), 0)) return 0;
    return static_cast<lua_Integer>(lua_rawlen(L, -1));
  }

  void ClearOtherMembers(const Scope& scope, const FieldPlan& f) {
    for (size_t other : f.oneofOthers) {
      const FieldPlan& member = scope.plan.fields[other];
      if (scope.KnownAbsent(member)) continue;
      names_.PushName(scope.plan, member);
      lua_pushnil(L);
      lua_rawset(L, scope.index);
    }
  }

  void RepeatedRun(WireReader& r, Scope& scope, const FieldPlan& f, uint64_t tag, int depth) {
    const size_t count = RunLength(r, tag, f.wire);
    lua_Integer size = PushArrayAt(scope, f, count);
    for (size_t left = count;;) {
      if (PushValue(r, scope.plan, f, depth)) lua_rawseti(L, -2, ++size);
      if (--left == 0) break;
      r.Varint();  // the same tag, as counted
    }
    lua_pop(L, 1);
  }

  void Packed(WireReader& r, Scope& scope, const FieldPlan& f) {
    WireReader inner = Inner(r);
    const auto bytes = static_cast<size_t>(inner.end - inner.p);
    const size_t count = f.wire == kVarint ? CountVarints(inner) : bytes / (f.wire == kFixed64 ? 8 : 4);
    lua_Integer size = PushArrayAt(scope, f, count);
    while (!inner.AtEnd()) {
      if (PushValue(inner, scope.plan, f, 0)) lua_rawseti(L, -2, ++size);
    }
    lua_pop(L, 1);
  }

  void MapRun(WireReader& r, Scope& scope, const FieldPlan& f, uint64_t tag, int depth) {
    const TypePlan& entry = schemas_.Plan(f);
    const size_t count = RunLength(r, tag, kLength);
    PushTableAt(scope, f, 0, SizeHint(count));
    const int map = lua_gettop(L);
    for (size_t left = count;;) {
      WireReader inner = Inner(r);
      if (!UsualEntry(inner, entry, map, depth)) AnyEntry(inner, entry, map, depth);
      if (--left == 0) break;
      r.Varint();  // the same tag, as counted
    }
    lua_pop(L, 1);
  }

  // An entry as libprotobuf writes one, key then value and nothing else, into the map at `map`;
  // false (nothing set) for any other form.
  bool UsualEntry(WireReader inner, const TypePlan& entry, int map, int depth) {
    const FieldPlan& key = entry.fields[0];
    const FieldPlan& value = entry.fields[1];
    if (inner.AtEnd() || static_cast<uint8_t>(*inner.p) != key.wireTag) return false;
    ++inner.p;
    if (PushValue(inner, entry, key, depth) && !inner.AtEnd() &&
        static_cast<uint8_t>(*inner.p) == value.wireTag) {
      ++inner.p;
      if (PushValue(inner, entry, value, depth) && inner.AtEnd()) {
        lua_rawset(L, map);
        return true;
      }
    }
    lua_settop(L, map);
    return false;
  }

  // An entry of key and value in any order, repeated or missing, each its default when absent.
  void AnyEntry(WireReader& inner, const TypePlan& entry, int map, int depth) {
    const FieldPlan& key = entry.fields[0];
    const FieldPlan& value = entry.fields[1];
    const int keySlot = map + 1;
    const int valueSlot = map + 2;
    lua_settop(L, valueSlot);
    while (!inner.AtEnd()) {
      const uint64_t tag = Checked(inner, inner.Varint());
      const auto number = static_cast<uint32_t>(tag >> 3);
      const auto wire = static_cast<uint32_t>(tag & 7);
      if (number == 0 || (tag >> 32) != 0) Bad("invalid tag");
      const FieldPlan* which = number == 1 ? &key : number == 2 ? &value : nullptr;
      if (which && wire == which->wire && PushValue(inner, entry, *which, depth)) {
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
    lua_rawset(L, map);
  }

  // Pushes one value of field `f` of `plan`; false (nothing pushed) for a number a proto2 enum
  // does not name.
  bool PushValue(WireReader& r, const TypePlan& plan, const FieldPlan& f, int depth) {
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
        return PushEnum(plan, f, static_cast<int32_t>(Checked(r, r.Varint())));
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
        const TypePlan& nested = schemas_.Plan(f);
        lua_createtable(L, 0, static_cast<int>(nested.fields.size()));
        Message(inner, lua_gettop(L), nested, depth + 1, true);
        break;
      }
      case Type::TYPE_GROUP:
        return false;
    }
    return true;
  }

  // The value's name through the enum's table of values.
  bool PushEnum(const TypePlan& plan, const FieldPlan& f, int32_t number) {
    names_.PushEnum(plan, f);
    if (lua_rawgeti(L, -1, number) == LUA_TSTRING) {
      lua_replace(L, -2);
      return true;
    }
    lua_pop(L, 2);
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
        Message(none, lua_gettop(L), plan, depth + 1, true);
        return;
      }
      default:
        return lua_pushinteger(L, 0);
    }
  }

  // The proto3 scalars the wire did not give, at their defaults.
  void Defaults(const Scope& scope) {
    for (size_t place : scope.plan.defaulted) {
      const FieldPlan& f = scope.plan.fields[place];
      if (scope.IsSet(place)) continue;
      if (!scope.KnownAbsent(f)) {
        names_.PushName(scope.plan, f);
        const bool present = lua_rawget(L, scope.index) != LUA_TNIL;
        lua_pop(L, 1);
        if (present) continue;
      }
      names_.PushName(scope.plan, f);
      PushDefault(f, 0);
      lua_rawset(L, scope.index);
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
  FieldNames& names_;
};

}  // namespace

void DecodeMessage(lua_State* L, int index, PbSchemas& schemas, FieldNames& names, const TypePlan& plan,
                   std::string_view bytes, bool fresh) {
  WireReader reader{bytes.data(), bytes.data() + bytes.size()};
  const int top = lua_gettop(L);
  Decoder(L, schemas, names, plan.type->full_name().c_str()).Message(reader, index, plan, 0, fresh);
  lua_settop(L, top);
}

}  // namespace luapb
