#include "engine/lua_bind/lua_invoke.h"

namespace engine::lua_invoke {

void ThrowBadArgument(const std::string& function, int number, const std::exception& e) {
  bool conversion = dynamic_cast<const LuaConvertError*>(&e) != nullptr;
  if (number <= 0) {
    // The object a method is called on: a destroyed one says so as it stands.
    if (!conversion) throw std::runtime_error(e.what());
    throw std::runtime_error("bad self to '" + function + "' (" + e.what() + ")");
  }
  throw std::runtime_error("bad argument #" + std::to_string(number) + " to '" + function + "' (" + e.what() +
                           ")");
}

}  // namespace engine::lua_invoke
