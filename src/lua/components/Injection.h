#pragma once

#include <string>

#include "engine/engine_object.h"
#include "engine/ref.h"
#include "lua/components/LuaElementType.h"

namespace Runtime {

// An authored object reference that a script sees as a variable of its environment.
struct Injection {
  std::string name;
  engine::Ref<engine::Object> value;
  LuaElementType type = LuaElementType::SceneObject;
};

}  // namespace Runtime
