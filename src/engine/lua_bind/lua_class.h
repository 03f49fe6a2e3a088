#pragma once

#include <lua.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Type;

// A body of a bound function: reads its arguments from L's stack (from index 1) and returns how
// many results it pushed. Called behind the boundary (lua_boundary.h).
using LuaBody = std::function<int(lua_State*)>;

// A property that the type's property table does not hold (a view's field, an event): `get` is
// called with the object at 1, `set` with the object at 1 and the value at 2. No `set`: read-only.
struct LuaAccessor {
  LuaBody get;
  LuaBody set;
};

// A class as Lua sees it, under its full name ("engine.GameObject", "Runtime.CryptUtil"):
//  - instances (engine objects only) are userdata holding a weak handle (lua_object.h); their
//    fields are the registered type's property table (`type`), then `accessors`, then `methods`,
//    each looked up along the `base` chain;
//  - the class table, reachable by the full name from the globals (`engine.GameObject`), holds
//    the static functions, static accessors and enumerators.
// A class with no `type` and instances is a view: its instances hold an object of another type
// (a transform is a view of its scene object). Filled once by the binding's files through
// LuaClassBuilder (lua_class_builder.h), read by every state opened after.
struct LuaClass {
  std::string fullName;
  const Type* type = nullptr;
  const LuaClass* base = nullptr;
  std::map<std::string, LuaBody, std::less<>> methods;
  std::map<std::string, LuaAccessor, std::less<>> accessors;
  std::map<std::string, LuaBody, std::less<>> statics;
  std::map<std::string, LuaAccessor, std::less<>> staticAccessors;
  std::vector<std::pair<std::string, lua_Integer>> enumerators;

  // Along the base chain.
  const LuaAccessor* FindAccessor(std::string_view name) const;
};

// Pushes a bound function as a Lua function called behind the boundary. The body stays where it
// is (bound classes live for the process), so the function holds only its address.
void PushLuaBody(lua_State* L, const LuaBody& body);

// Pushes the metatable that `build` makes for the class's instances (`build` pushes a new one),
// made once per state and kept in the registry table under `key`, one per kind of instance.
void LuaPushClassMetatable(lua_State* L, const void* key, const LuaClass& cls,
                           void (*build)(lua_State*, const LuaClass&));

// Every bound class. Main thread; filled before the states that use it are opened.
class LuaClasses {
 public:
  static LuaClasses& Instance();

  // The class of that full name, made empty when new.
  LuaClass& Get(const std::string& fullName);
  // The class of a registered type (made when the binding did not name it: then it has the
  // type's properties only), its base the class of the type's base.
  LuaClass& ForType(const Type& type);
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const auto& [name, cls] : byName_) visit(*cls);
  }

 private:
  LuaClasses() = default;
  std::map<std::string, std::unique_ptr<LuaClass>, std::less<>> byName_;
  std::map<const Type*, LuaClass*> byType_;
};

}  // namespace engine
