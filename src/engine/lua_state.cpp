#include "engine/lua_state.h"

#include <utility>

namespace engine {
namespace {

LuaStateCore*& CoreSlot(lua_State* L) { return *static_cast<LuaStateCore**>(lua_getextraspace(L)); }

}  // namespace

void LuaStateCore::Release(int ref) {
  if (!OnMainThread()) {
    // The queue outlives every state; a state closed meanwhile took the slot with it.
    MainThreadQueue::Process().Post([core = shared_from_this(), ref] { core->Release(ref); });
  } else if (L_) {
    luaL_unref(L_, LUA_REGISTRYINDEX, ref);
  }
}

std::shared_ptr<LuaStateCore> LuaStateCore::Of(lua_State* L) {
  LuaStateCore* core = CoreSlot(L);
  return core && core->L_ ? core->shared_from_this() : nullptr;
}

lua_State* LuaStateCore::Detach() { return std::exchange(L_, nullptr); }

lua_State* LuaState::Open() {
  if (lua_State* L = get()) return L;
  lua_State* L = luaL_newstate();
  core_ = std::make_shared<LuaStateCore>(L);
  CoreSlot(L) = core_.get();
  return L;
}

void LuaState::Close() {
  if (!core_) return;
  // Detached first: finalizers that run inside lua_close and drop handles find nothing to free.
  // The core stays alive until the state is gone, since coroutines' extra space points at it.
  if (lua_State* L = core_->Detach()) lua_close(L);
  core_.reset();
}

}  // namespace engine
