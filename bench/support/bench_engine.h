#pragma once

#include <lua.hpp>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/lua_call.h"

namespace bench {

// A fresh engine on `clock`, its folders below the temporary directory ("cardshell-bench-NAME"),
// with the log off: the benchmarks measure work, not log lines.
inline engine::Engine& FreshEngine(const std::string& name,
                                   const std::shared_ptr<engine::ManualClock>& clock) {
  engine::Log::SetEnabled(false);
  auto root = std::filesystem::temp_directory_path() / ("cardshell-bench-" + name);
  std::filesystem::create_directories(root);
  engine::EngineOptions options;
  options.clock = clock;
  options.persistentDir = root / "persistent";
  options.shippedDir = root / "shipped";
  options.resourceDir = root / "resources";
  return engine::Engine::Reset(options);
}

// A Lua chunk compiled once and kept in the registry, to be run per iteration.
inline int CompileChunk(lua_State* L, const std::string& code) {
  if (luaL_loadstring(L, code.c_str()) != LUA_OK) throw std::runtime_error(lua_tostring(L, -1));
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

inline void CallChunk(lua_State* L, int chunk) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
  if (auto error = engine::LuaTryCall(L, 0, 0)) throw std::runtime_error(*error);
}

}  // namespace bench
