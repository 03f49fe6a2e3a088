#pragma once

#include "engine/lua_ref.h"
#include "engine/object.h"
#include "lua/components/LuaRoutine.h"

namespace Runtime {

// An empty component on which Lua code runs its resumable routines (LuaRoutine); they stop with
// it, as every component's routines do.
class LuaCoroutineRunner : public engine::Component {
 public:
  // Runs `function` (with `args`) as a routine on this component; see LuaRoutine.
  engine::RoutineHandle RunLuaRoutine(engine::LuaRef function, LuaErrorHandler onError = {},
                                      std::vector<std::string> args = {});
  // The Lua routines of every runner that have not ended yet.
  static int Running() { return running_; }

 private:
  static inline int running_ = 0;
};

}  // namespace Runtime
