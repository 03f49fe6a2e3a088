// Runtime.LuaEngine (its constants, search paths and event forwarding) and the Lua routines' host:
// a LuaCoroutineRunner runs a Lua function as a routine (runner:StartCoroutine(f)), which may yield
// the engine's wait instructions (engine.WaitForEndOfFrame(), ...).
#include <lua.hpp>

#include <optional>
#include <string>

#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_object.h"
#include "engine/lua_ref.h"
#include "lua/binding/HostBindings.h"
#include "lua/components/LuaComponentTypes.h"
#include "lua/components/LuaCoroutineRunner.h"
#include "lua/host/LuaEngine.h"

namespace Runtime {
namespace {

// Works on the raw Lua stack: `runner:StartCoroutine(f)` arrives with the runner in slot 1 and the
// function in slot 2.
int StartLuaRoutine(lua_State* L) {
  auto* box = engine::LuaTestObject(L, 1);
  // A value that is no engine object and an engine object of another class both end as a null
  // runner, so one argument error covers the two cases.
  auto* runner = box ? dynamic_cast<LuaCoroutineRunner*>(&engine::LuaAliveObject(*box)) : nullptr;
  if (!runner) return luaL_argerror(L, 1, "expected Runtime.LuaCoroutineRunner");
  // Raises a Lua error and does not come back if slot 2 holds no function, so no reference has
  // been made yet at that point.
  luaL_checktype(L, 2, LUA_TFUNCTION);
  // LuaRef::Pop takes the top of the stack, which need not be the function: in
  // `runner:StartCoroutine(f, x)` it is x. Copying slot 2 to the top makes sure f is the value
  // taken.
  lua_pushvalue(L, 2);
  runner->RunLuaRoutine(engine::LuaRef::Pop(L));
  return 0;
}

}  // namespace

void BindLuaHost() {
  // Has to precede the LuaCoroutineRunner builder below, which passes no name of its own.
  RegisterLuaComponentTypes();
  using E = LuaEngine;
  engine::LuaClassBuilder<void>("Runtime.LuaEngine")
      .StaticAccessor("LUA_SIGNATURE", [] { return std::string(E::kLuaSignature); })
      .StaticAccessor("LUA_DECRYPT_ONLY", [] { return std::string(E::kLuaDecryptOnly); })
      .StaticAccessor("luaSuffix", [] { return E::luaSuffix; })
      .StaticAccessor("fileExtension", [] { return E::fileExtension; })
      .StaticAccessor("LuaDir", [] { return E::LuaDir; })
      .StaticAccessor("fullLuaDir", [] { return E::fullLuaDir; })
      .Static("AddSearchPath", &E::AddSearchPath)
      .Static("RunLua", &E::RunLua)
      .Static("FireEvent", &E::FireEvent)
      .Static("LoadLuaFileString", [](const std::string& file, std::optional<bool> isHotfix) {
        return E::LoadLuaFileString(file, isHotfix.value_or(false));
      });
  // MethodBody takes a plain Lua C function, so no argument is converted beforehand and
  // StartLuaRoutine checks them itself.
  engine::LuaClassBuilder<LuaCoroutineRunner>().MethodBody("StartCoroutine", StartLuaRoutine);
}

}  // namespace Runtime
