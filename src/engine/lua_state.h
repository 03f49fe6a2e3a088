#pragma once

#include <lua.hpp>

#include <memory>

#include "engine/main_thread.h"

namespace engine {

// What the handles to Lua values share with their state: the state while it is open. Handles
// keep it alive, so it outlives the state; once the state is closed every handle reads as empty.
class LuaStateCore : public std::enable_shared_from_this<LuaStateCore> {
 public:
  explicit LuaStateCore(lua_State* L) : L_(L) {}

  // The state; null once closed. Main thread only.
  lua_State* state() const { return L_; }
  // Frees a registry slot: at once on the main thread, from any other thread through the
  // process's main-thread queue on the next frame (Lua is never touched off the main thread).
  // Nothing to do once the state is closed.
  void Release(int ref);
  // The core of the state that L (the state or one of its coroutines) belongs to; null while the
  // state is being closed.
  static std::shared_ptr<LuaStateCore> Of(lua_State* L);

 private:
  friend class LuaState;
  lua_State* Detach();

  // Read and written on the main thread only: other threads hand their releases over unread.
  lua_State* L_;
};

// The engine's Lua state: opened on first use, closed by the engine after its world (or with
// this object). Closing runs the finalizers of every Lua value still alive.
class LuaState {
 public:
  LuaState() = default;
  ~LuaState() { Close(); }
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  // The state; null while it is not open.
  lua_State* get() const { return core_ ? core_->state() : nullptr; }
  // Opens a bare state (no libraries) unless one is open; returns it.
  lua_State* Open();
  void Close();

 private:
  std::shared_ptr<LuaStateCore> core_;
};

}  // namespace engine
