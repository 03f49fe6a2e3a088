#pragma once

#include <lua.hpp>

#include <memory>
#include <utility>

#include "engine/lua_state.h"

namespace engine {

// A Lua value held from C++ (a slot in the registry). Copies share the slot, which the last copy
// frees on the main thread: dropped on any other thread, it is freed on the next frame. Reads as
// empty once its state is closed, and may be dropped at any time after that.
class LuaRef {
 public:
  LuaRef() = default;

  // Takes the value on top of L's stack (popping it); nil gives an empty handle.
  static LuaRef Pop(lua_State* L);

  // The state the value lives in; null when empty or closed. Main thread only, like the rest.
  lua_State* state() const { return slot_ ? slot_->core->state() : nullptr; }
  explicit operator bool() const { return state() != nullptr; }

  // Pushes the value onto L (its state or one of its coroutines), or nil when empty; returns
  // whether it pushed the value.
  bool Push(lua_State* L) const;
  // Push for a caller that has just had state() non-null: no second check (per-frame calls).
  void PushLive(lua_State* L) const { lua_rawgeti(L, LUA_REGISTRYINDEX, slot_->ref); }
  void Reset() { slot_.reset(); }

 private:
  struct Slot {
    Slot(std::shared_ptr<LuaStateCore> core, int ref) : core(std::move(core)), ref(ref) {}
    ~Slot() { core->Release(ref); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    std::shared_ptr<LuaStateCore> core;
    int ref;
  };
  std::shared_ptr<const Slot> slot_;
};

}  // namespace engine
