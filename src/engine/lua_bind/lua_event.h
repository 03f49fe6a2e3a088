#pragma once

#include <lua.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_object.h"
#include "engine/lua_function.h"

namespace engine {

// An engine event in Lua, as a view over its owner (`button.onClick`): AddListener(f),
// RemoveListener(f) (the same Lua function), RemoveAllListeners() (the listeners Lua added) and
// Invoke(...). A listener runs as a Lua callback (an error is logged with its traceback, the other
// listeners still run); the event holds it until removed or until the owner is destroyed.
template <class Owner, class... Args>
class LuaEventBinding {
 public:
  using Getter = Event<Args...>& (Owner::*)();

  // The view class `fullName` and the accessor `member` of Owner's class that gives it.
  static void Bind(LuaClass& ownerClass, const std::string& member, const std::string& fullName,
                   Getter getter) {
    LuaClassBuilder<Owner> view(fullName);
    const LuaClass* viewClass = &view.cls();
    ownerClass.accessors[member] =
        LuaAccessor{[viewClass](lua_State* L) {
                      LuaPushObjectAs(L, &LuaAliveObject(*LuaTestObject(L, 1)), *viewClass);
                      return 1;
                    },
                    nullptr};
    view.MethodBody("AddListener",
                    [event = getter](lua_State* L) {
                      Owner& owner = Self(L);
                      LuaRef function = Function(L);
                      auto& listeners = ListenersOf(owner, event);
                      LuaFunction<void(Args...)> call(function, "Lua listener");
                      auto token = (owner.*event)().Add([call](Args... args) { call(args...); });
                      listeners.push_back({function, token});
                      return 0;
                    })
        .MethodBody("RemoveListener",
                    [event = getter](lua_State* L) {
                      Owner& owner = Self(L);
                      Function(L);
                      auto& listeners = ListenersOf(owner, event);
                      for (auto it = listeners.begin(); it != listeners.end(); ++it) {
                        it->function.Push(L);
                        bool same = lua_rawequal(L, -1, 2);
                        lua_pop(L, 1);
                        if (!same) continue;
                        (owner.*event)().Remove(it->token);
                        listeners.erase(it);
                        break;
                      }
                      return 0;
                    })
        .MethodBody("RemoveAllListeners",
                    [event = getter](lua_State* L) {
                      Owner& owner = Self(L);
                      auto& listeners = ListenersOf(owner, event);
                      for (auto& listener : listeners) (owner.*event)().Remove(listener.token);
                      listeners.clear();
                      return 0;
                    })
        .Method("Invoke", [event = getter](Owner& owner, Args... args) { (owner.*event)().Raise(args...); });
  }

 private:
  struct Listener {
    LuaRef function;
    typename Event<Args...>::Token token;
  };
  // Per owner, forgotten with it.
  struct Entry {
    std::weak_ptr<const Object> owner;
    std::vector<Listener> listeners;
  };

  static Owner& Self(lua_State* L) {
    auto* box = LuaTestObject(L, 1);
    if (!box) throw std::runtime_error("expected an engine object");
    auto* owner = dynamic_cast<Owner*>(&LuaAliveObject(*box));
    if (!owner) throw std::runtime_error("expected " + LuaClassOf(*box).fullName);
    return *owner;
  }

  static LuaRef Function(lua_State* L) {
    if (lua_type(L, 2) != LUA_TFUNCTION) ThrowLuaExpected(L, 2, "function");
    lua_pushvalue(L, 2);
    return LuaRef::Pop(L);
  }

  // By the event's address, which lives as long as its owner.
  static std::vector<Listener>& ListenersOf(Owner& owner, Getter event) {
    static std::map<const void*, Entry> entries;
    std::erase_if(entries, [](const auto& entry) { return entry.second.owner.expired(); });
    auto& entry = entries[&(owner.*event)()];
    if (entry.owner.expired()) entry = Entry{owner.Object::weak_from_this(), {}};
    return entry.listeners;
  }
};

}  // namespace engine
