#include "lua/views/LuaMethodCall.h"

namespace Runtime {

engine::LuaRef LuaMethodOf(const engine::LuaRef& self, const char* name) {
  try {
    return engine::LuaFunctionField(self, name);
  } catch (const std::exception& e) {
    // A raising __index: the call is skipped as a missing function would be.
    engine::Log::Error(std::string("reading \"") + name + "\" failed: " + e.what());
    return {};
  }
}

}  // namespace Runtime
