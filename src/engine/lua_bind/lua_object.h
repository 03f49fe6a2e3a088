#pragma once

#include <lua.hpp>

#include <string>

#include "engine/lua_bind/lua_class.h"
#include "engine/ref.h"

namespace engine {

// Engine objects in Lua: a userdata per object holding a weak handle (Ref<Object>) and its class
// (the class of the object's registered type, or a view's class). A destroyed object reads as
// absent: `o:IsNull()` and `EngineObjectExtention.IsNull(o)` are true, and reading or writing a
// member, or calling a method on it, is the Lua error "the object of type T has been destroyed".
// The same object pushed twice is the same userdata while Lua holds it (so it works as a table
// key); == compares the objects.

// Pushes the object (nil when null or destroyed) as an instance of its type's class.
// (LuaPushObject and LuaReadObject are declared in lua_convert.h for the value conversions.)
// Pushes the object as an instance of `cls`, a view: a new userdata each time.
void LuaPushObjectAs(lua_State* L, Object* object, const LuaClass& cls);

// The handle at `index`; null for any other value.
struct LuaObjectBox;
LuaObjectBox* LuaTestObject(lua_State* L, int index);
// The object of a handle that Lua holds; throws "the object of type T has been destroyed".
Object& LuaAliveObject(const LuaObjectBox& box);
const LuaClass& LuaClassOf(const LuaObjectBox& box);
// Whether the value at `index` is nil or a destroyed object's handle.
bool LuaIsNull(lua_State* L, int index);

// Sets into the table on top of the stack every method of the class and its bases as a Lua
// function, a derived class's own winning.
void LuaFillMethods(lua_State* L, const LuaClass& cls);
// Pushes an instance metatable of `cls`: its name, `index` as __index over a table of `methods`
// (optional) and the class's methods, the `metamethods`, and hidden from Lua.
void LuaBuildMetatable(lua_State* L, const LuaClass& cls, lua_CFunction index, const luaL_Reg* metamethods,
                       const luaL_Reg* methods = nullptr);

// Sets the class tables of every bound class into L's globals under their full names (nested
// tables per dot: `engine.GameObject`, `Runtime.Encrypt.AesHelper`), merging into tables that are
// there. Instances' metatables are made on first use.
void OpenLuaClasses(lua_State* L);

}  // namespace engine
