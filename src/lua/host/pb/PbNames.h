#pragma once

#include <lua.hpp>

#include "lua/host/pb/PbPlan.h"

namespace luapb {

// The field names of the plans as Lua strings, kept in a Lua table until the schemas change, so
// the codec pushes a name by its place instead of interning it again for every value.
class FieldNames {
 public:
  // Pushes the cache (made on first use); it stays on the stack for the codec's call.
  explicit FieldNames(lua_State* L);
  // Pushes the array of the plan's names, in the plan's order; its absolute index.
  int Push(const TypePlan& plan) const;
  // Pushes the name of `field`, of the plan whose names are at `names`.
  static void PushName(lua_State* L, int names, const TypePlan& plan, const FieldPlan& field) {
    lua_rawgeti(L, names, &field - plan.fields.data() + 1);
  }
  // Forgets every array: the plans are about to go.
  static void Forget(lua_State* L);

 private:
  lua_State* L;
  int cache_;
};

}  // namespace luapb
