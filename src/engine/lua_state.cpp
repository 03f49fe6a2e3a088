#include "engine/lua_state.h"

namespace engine {
namespace {

LuaStateCore*& CoreSlot(lua_State* L) { return *static_cast<LuaStateCore**>(lua_getextraspace(L)); }

}  // namespace

LuaStateCore::LuaStateCore(lua_State* L, MainThreadQueue& mainThread) : L_(L), mainThread_(&mainThread) {}

void LuaStateCore::Release(int ref) {
  if (std::this_thread::get_id() == owner_) {
    if (L_) luaL_unref(L_, LUA_REGISTRYINDEX, ref);
    return;
  }
  std::lock_guard lock(mutex_);
  // Once closed the engine and its queue may be gone; the slot went with the state.
  if (!L_) return;
  mainThread_->Post([core = shared_from_this(), ref] { core->Release(ref); });
}

std::shared_ptr<LuaStateCore> LuaStateCore::Of(lua_State* L) {
  LuaStateCore* core = CoreSlot(L);
  return core && core->L_ ? core->shared_from_this() : nullptr;
}

lua_State* LuaStateCore::Detach() {
  std::lock_guard lock(mutex_);
  lua_State* L = L_;
  L_ = nullptr;
  mainThread_ = nullptr;
  return L;
}

lua_State* LuaState::Open() {
  if (lua_State* L = get()) return L;
  lua_State* L = luaL_newstate();
  core_ = std::make_shared<LuaStateCore>(L, mainThread_);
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
