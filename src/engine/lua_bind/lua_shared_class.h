#pragma once

namespace engine {

struct LuaClass;

// The class bound for the shared host objects of type T (lua_shared.h); null until one is bound.
// Apart from lua_shared.h, so that code holding Lua values only as handles can name it.
template <class T>
const LuaClass*& LuaSharedClassOf() {
  static const LuaClass* cls = nullptr;
  return cls;
}

}  // namespace engine
