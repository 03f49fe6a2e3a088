#include "lua/views/LuaItemViewsHolder.h"

#include "lua/views/LuaMethodCall.h"

namespace Runtime {

void LuaItemViewsHolder::MarkForRebuild() {
  ItemViewsHolder::MarkForRebuild();
  Notify("onMarkForRebuild");
}

void LuaItemViewsHolder::OnBeforeDestroy() {
  ItemViewsHolder::OnBeforeDestroy();
  Notify("onBeforeDestroy");
}

void LuaItemViewsHolder::OnClear() { Notify("onClear"); }

void LuaItemViewsHolder::Notify(const char* name) const {
  // A copy: the call may give the holder another wrapper.
  engine::LuaRef wrapper = luaItemWarpper;
  CallLuaMethod(wrapper, name);
}

}  // namespace Runtime
