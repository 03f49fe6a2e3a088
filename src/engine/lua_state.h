#pragma once

#include <lua.hpp>

#include <memory>
#include <mutex>
#include <thread>

#include "engine/main_thread.h"

namespace engine {

// What the handles to Lua values share with their state: the state while it is open and the way
// back to the main thread. Handles keep it alive, so it outlives the state; once the state is
// closed every handle reads as empty.
class LuaStateCore : public std::enable_shared_from_this<LuaStateCore> {
 public:
  LuaStateCore(lua_State* L, MainThreadQueue& mainThread);

  // The state; null once closed. Main thread only.
  lua_State* state() const { return L_; }
  // Frees a registry slot: at once on the main thread, from any other thread on the next frame
  // (Lua is never touched off the main thread). Nothing to do once the state is closed.
  void Release(int ref);
  // The core of the state that L (the state or one of its coroutines) belongs to; null while the
  // state is being closed.
  static std::shared_ptr<LuaStateCore> Of(lua_State* L);

 private:
  friend class LuaState;
  lua_State* Detach();

  std::mutex mutex_;  // guards L_ and mainThread_ against releases from other threads
  lua_State* L_;
  MainThreadQueue* mainThread_;
  std::thread::id owner_ = std::this_thread::get_id();
};

// The engine's Lua state: opened on first use, closed by the engine after its world (or with
// this object). Closing runs the finalizers of every Lua value still alive.
class LuaState {
 public:
  explicit LuaState(MainThreadQueue& mainThread) : mainThread_(mainThread) {}
  ~LuaState() { Close(); }
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  // The state; null while it is not open.
  lua_State* get() const { return core_ ? core_->state() : nullptr; }
  // Opens a bare state (no libraries) unless one is open; returns it.
  lua_State* Open();
  void Close();

 private:
  MainThreadQueue& mainThread_;
  std::shared_ptr<LuaStateCore> core_;
};

}  // namespace engine
