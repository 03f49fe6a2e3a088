#pragma once

#include <lua.hpp>

#include <cstdint>

#include "lua/host/pb/PbPlan.h"

namespace luapb {

// The Lua strings the codec sets and reads fields by, kept in one Lua array per schema generation
// so that a name is pushed by its place instead of being interned again for every value. A plan's
// part of the array: its field names in the plan's order, then for each of its enum fields a table
// of the enum's values both ways (number → name and name → number). The array's other keys are
// the type names the calls gave, to their plans.
class FieldNames {
 public:
  // Pushes the array of the schemas' generation (a new one once they changed); it stays on the
  // stack for the codec's call.
  FieldNames(lua_State* L, uint64_t generation);

  void PushName(const TypePlan& plan, const FieldPlan& f) { PushNameAt(Base(plan), f.place); }
  // The same for the field at `place` in a plan of the given Base.
  void PushNameAt(lua_Integer base, size_t place) {
    lua_rawgeti(L, array_, base + static_cast<lua_Integer>(place) + 1);
  }
  // Where the plan's part of the array starts.
  lua_Integer Base(const TypePlan& plan) {
    if (plan.namesBase < 0) Add(plan);
    return plan.namesBase;
  }
  // The plan of the type named by the string at `arg`, when a call of this generation named it.
  const TypePlan* KnownPlan(int arg);
  void RememberPlan(int arg, const TypePlan& plan);

  // Pushes the table of the values of enum field `f`.
  void PushEnum(const TypePlan& plan, const FieldPlan& f) {
    lua_rawgeti(L, array_, Base(plan) + static_cast<lua_Integer>(plan.fields.size()) + f.enumOrdinal + 1);
  }

 private:
  void Add(const TypePlan& plan);

  lua_State* L;
  int array_;
};

}  // namespace luapb
