/*
 * Keeps one Lua table in the registry holding the strings, enum value tables and type-name-to-plan
 * entries that encoding and decoding share within a schema generation. The constructor pushes that
 * table and records its stack position, so every other method depends on the slot staying where it
 * is. Plans enter it on first use, when Add appends their part and writes its start into the plan.
 */
#include "lua/host/pb/PbNames.h"

namespace luapb {
namespace gp = google::protobuf;
namespace {

const char kRegistryKey = 0;  // its address keys the array in the registry

// The array's generation is kept at its index 0, apart from the names.
bool OfGeneration(lua_State* L, int array, uint64_t generation) {
  lua_rawgeti(L, array, 0);
  const bool same = static_cast<uint64_t>(lua_tointeger(L, -1)) == generation;
  lua_pop(L, 1);
  return same;
}

void PushValuesBothWays(lua_State* L, const gp::EnumDescriptor* type) {
  lua_createtable(L, 0, 2 * type->value_count());
  for (int i = 0; i < type->value_count(); ++i) {
    const gp::EnumValueDescriptor* value = type->value(i);
    lua_pushstring(L, value->name().c_str());
    lua_pushinteger(L, value->number());
    lua_rawset(L, -3);
    // Of values sharing a number (allow_alias), the first names it, as FindValueByNumber does.
    if (lua_rawgeti(L, -1, value->number()) == LUA_TNIL) {
      lua_pushstring(L, value->name().c_str());
      lua_rawseti(L, -3, value->number());
    }
    lua_pop(L, 1);
  }
}

}  // namespace

FieldNames::FieldNames(lua_State* L, uint64_t generation) : L(L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kRegistryKey) != LUA_TTABLE ||
      !OfGeneration(L, lua_gettop(L), generation)) {
    // Whichever test failed, exactly one value lies on the stack here. Dropping a stale table also
    // drops its plan pointers, which would dangle once the schemas changed.
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushinteger(L, static_cast<lua_Integer>(generation));
    lua_rawseti(L, -2, 0);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kRegistryKey);
  }
  array_ = lua_gettop(L);
}

const TypePlan* FieldNames::KnownPlan(int arg) {
  if (lua_type(L, arg) != LUA_TSTRING) return nullptr;
  lua_pushvalue(L, arg);
  lua_rawget(L, array_);
  // An unknown name reads as nil, for which lua_touserdata gives null.
  const auto* plan = static_cast<const TypePlan*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return plan;
}

void FieldNames::RememberPlan(int arg, const TypePlan& plan) {
  lua_pushvalue(L, arg);
  lua_pushlightuserdata(L, const_cast<TypePlan*>(&plan));
  lua_rawset(L, array_);
}

void FieldNames::Add(const TypePlan& plan) {
  luaL_checkstack(L, 4, "pb: too many field names");
  // The length ignores the generation at index 0 and the string keys. With base 10, three fields
  // and two enums, names take 11 to 13 and enum tables 14 and 15.
  const auto base = static_cast<lua_Integer>(lua_rawlen(L, array_));
  lua_Integer next = base;
  for (const FieldPlan& f : plan.fields) {
    lua_pushstring(L, f.name);
    lua_rawseti(L, array_, ++next);
  }
  for (const FieldPlan& f : plan.fields) {
    if (f.enumOrdinal < 0) continue;
    PushValuesBothWays(L, f.field->enum_type());
    lua_rawseti(L, array_, ++next);
  }
  // Set last, so a Lua error midway leaves it at -1 and the next use appends a whole part again.
  plan.namesBase = static_cast<int>(base);
}

}  // namespace luapb
