#include "engine/lua_bind/lua_wait.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Waitable {
  const std::type_info* type;
  std::function<Task<>(const std::shared_ptr<void>&)> start;
};

// Filled while the binding registers, before states are opened.
std::vector<Waitable>& Waitables() {
  static std::vector<Waitable> waitables;
  return waitables;
}

}  // namespace

void LuaPushWait(lua_State* L, LuaWait wait, const LuaClass& cls) {
  LuaPushShared(L, std::make_shared<LuaWait>(std::move(wait)), typeid(LuaWait), cls);
}

void RegisterLuaWaitable(const std::type_info& type,
                         std::function<Task<>(const std::shared_ptr<void>&)> start) {
  Waitables().push_back({&type, std::move(start)});
}

std::optional<Task<>> LuaYieldedWait(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA) return std::nullopt;
  if (auto wait = LuaTestShared(L, index, typeid(LuaWait)))
    return static_cast<const LuaWait*>(wait.get())->start();
  for (const auto& waitable : Waitables())
    if (auto object = LuaTestShared(L, index, *waitable.type)) return waitable.start(object);
  return std::nullopt;
}

Task<> WaitUntilHolds(std::function<bool()> done) {
  do {
    co_await NextFrame();
  } while (!done());
}

}  // namespace engine
