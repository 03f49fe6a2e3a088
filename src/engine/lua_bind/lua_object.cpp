/*
 * Wraps engine objects in Lua userdata and serves member access, comparison and cleanup on them. A
 * push looks the object up in a weak registry table and makes a new box on a miss; a read checks
 * the box's size and tag, then that the object still lives, then its type. Reading a member tries
 * the class's methods, then its accessors, then the properties of its registered type; writing
 * skips the methods. Boxes keep a plain pointer to their class, so the class has to stay at its
 * address while Lua holds them.
 */
#include "engine/lua_bind/lua_object.h"

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>

#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_boundary.h"
#include "engine/property.h"
#include "engine/type_registry.h"

namespace engine {

// The bytes of the userdata. The Ref does not keep the object alive, so a box can outlive it, and
// code using a box has to ask whether the object is still there.
struct LuaObjectBox {
  static constexpr std::uint32_t kTag = 0x0b1ec7u;
  std::uint32_t tag = kTag;
  const LuaClass* cls;
  Ref<Object> ref;
};

namespace {

// Registry keys: their addresses.
const char kObjects = 0;     // weak-valued: Object* -> its userdata
const char kMetatables = 0;  // LuaClass* -> the metatable of its instances

// Leaves the table kept under `key` on the stack, making it on the first call for a state. A
// `mode` of "v" lets the collector drop entries whose value nothing else holds; null makes an
// ordinary table.
void PushRegistryTable(lua_State* L, const void* key, const char* mode) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_newtable(L);
  if (mode) {
    lua_createtable(L, 0, 1);
    lua_pushstring(L, mode);
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
  }
  // lua_rawsetp pops what it stores, so a copy is stored and the table itself stays for the
  // caller.
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, key);
}

const LuaObjectBox& Self(lua_State* L) {
  auto* box = LuaTestObject(L, 1);
  if (!box) throw std::runtime_error("expected an engine object");
  return *box;
}

// A number key is not turned into text: `obj[5]` gives "(number)", which then shows in the error
// for the missing member.
std::string KeyOf(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TSTRING) return std::string("(") + luaL_typename(L, index) + ")";
  return lua_tostring(L, index);
}

// The nearest class up the chain with a registered type decides, even when that type does not have
// the name. A view has no type of its own, so the search passes to its base.
const Property* FindProperty(const LuaClass& cls, std::string_view name) {
  for (const auto* c = &cls; c; c = c->base)
    if (c->type) return c->type->FindProperty(name);
  return nullptr;
}

[[noreturn]] void ThrowNoMember(const LuaClass& cls, const std::string& key) {
  throw std::runtime_error(cls.fullName + " has no member '" + key + "'");
}

int IndexMember(lua_State* L) {
  const auto& box = Self(L);
  std::string key = KeyOf(L, 2);
  Object& object = LuaAliveObject(box);
  if (const auto* accessor = box.cls->FindAccessor(key)) {
    // The getter runs with the object alone on the stack, like a method called without arguments.
    // `box` stays valid because its userdata is still at index 1.
    lua_settop(L, 1);
    return accessor->get(L);
  }
  if (const auto* property = FindProperty(*box.cls, key)) {
    property->PushLua(L, object);
    return 1;
  }
  ThrowNoMember(*box.cls, key);
}

// Methods first, found without touching the object (their call checks it); then the fields.
int IndexObject(lua_State* L) {
  // lua_rawget replaces this copy of the key with the method. On a miss the nil is popped, so
  // IndexMember finds the object at 1 and the key at 2.
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
  lua_pop(L, 1);
  return LuaGuarded(L, [L] { return IndexMember(L); });
}

void SetMember(lua_State* L) {
  const auto& box = Self(L);
  std::string key = KeyOf(L, 2);
  Object& object = LuaAliveObject(box);
  const std::string member = box.cls->fullName + "." + key;
  if (const auto* accessor = box.cls->FindAccessor(key)) {
    if (!accessor->set) throw std::runtime_error(member + " is read-only");
    // Takes the key out, so the value moves from index 3 to 2, right after the object. The
    // property path below leaves the key in place and reads index 3.
    lua_remove(L, 2);
    accessor->set(L);
    return;
  }
  const auto* property = FindProperty(*box.cls, key);
  if (!property) ThrowNoMember(*box.cls, key);
  if (property->readOnly()) throw std::runtime_error(member + " is read-only");
  try {
    property->SetFromLua(object, L, 3);
  } catch (const LuaConvertError& e) {
    throw std::runtime_error(member + ": " + e.what());
  }
}

int NewIndexObject(lua_State* L) {
  return LuaGuarded(L, [L] {
    SetMember(L);
    return 0;
  });
}

// The class has to match too, so a view of an object does not equal its ordinary handle.
int EqualObjects(lua_State* L) {
  auto* a = LuaTestObject(L, 1);
  auto* b = LuaTestObject(L, 2);
  lua_pushboolean(L, a && b && a->cls == b->cls && a->ref.get() == b->ref.get());
  return 1;
}

int ObjectToString(lua_State* L) {
  auto* box = LuaTestObject(L, 1);
  if (!box) return 0;
  if (Object* object = box->ref.get()) {
    lua_pushfstring(L, "%s (%s)", object->name().c_str(), box->cls->fullName.c_str());
  } else {
    lua_pushfstring(L, "null (%s)", box->cls->fullName.c_str());
  }
  return 1;
}

// Lua frees the userdata's memory itself, so just the destructor runs here, to release the Ref.
int CollectBox(lua_State* L) {
  if (auto* box = LuaTestObject(L, 1)) box->~LuaObjectBox();
  return 0;
}

int IsNullMethod(lua_State* L) {
  lua_pushboolean(L, LuaIsNull(L, 1));
  return 1;
}

// IsNull is a plain function that does not need a living object. Class methods are filled in after
// it, so a bound method of that name would replace it.
void BuildInstanceMetatable(lua_State* L, const LuaClass& cls) {
  const luaL_Reg methods[] = {{"IsNull", IsNullMethod}, {nullptr, nullptr}};
  const luaL_Reg metamethods[] = {{"__newindex", NewIndexObject},
                                  {"__eq", EqualObjects},
                                  {"__tostring", ObjectToString},
                                  {"__gc", CollectBox},
                                  {nullptr, nullptr}};
  LuaBuildMetatable(L, cls, IndexObject, metamethods, methods);
}

void PushNewBox(lua_State* L, Object* object, const LuaClass& cls) {
  // Allocation and the metatable first: nothing may raise between the construction and the
  // finalizer being set.
  void* memory = lua_newuserdatauv(L, sizeof(LuaObjectBox), 0);
  LuaPushClassMetatable(L, &kMetatables, cls, BuildInstanceMetatable);
  new (memory) LuaObjectBox{LuaObjectBox::kTag, &cls, Ref<Object>(object)};
  lua_setmetatable(L, -2);
}

}  // namespace

void LuaFillMethods(lua_State* L, const LuaClass& cls) {
  if (cls.base) LuaFillMethods(L, *cls.base);
  for (const auto& [name, body] : cls.methods) {
    PushLuaBody(L, body);
    lua_setfield(L, -2, name.c_str());
  }
}

void LuaBuildMetatable(lua_State* L, const LuaClass& cls, lua_CFunction index, const luaL_Reg* metamethods,
                       const luaL_Reg* methods) {
  lua_createtable(L, 0, 8);
  lua_pushstring(L, cls.fullName.c_str());
  lua_setfield(L, -2, "__name");
  lua_newtable(L);
  if (methods) luaL_setfuncs(L, methods, 0);
  LuaFillMethods(L, cls);
  // The closure takes the methods table off the stack as its single upvalue, which is where
  // `index` looks names up.
  lua_pushcclosure(L, index, 1);
  lua_setfield(L, -2, "__index");
  luaL_setfuncs(L, metamethods, 0);
  lua_pushboolean(L, false);
  lua_setfield(L, -2, "__metatable");  // hidden: Lua cannot call __gc itself
}

// The length is compared before the block is read as a box, since a smaller userdata would be read
// past its end.
LuaObjectBox* LuaTestObject(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) != sizeof(LuaObjectBox)) return nullptr;
  auto* box = static_cast<LuaObjectBox*>(lua_touserdata(L, index));
  return box->tag == LuaObjectBox::kTag ? box : nullptr;
}

Object& LuaAliveObject(const LuaObjectBox& box) {
  Object* object = box.ref.get();
  if (!object) throw std::runtime_error("the object of type " + box.cls->fullName + " has been destroyed");
  return *object;
}

const LuaClass& LuaClassOf(const LuaObjectBox& box) { return *box.cls; }

bool LuaIsNull(lua_State* L, int index) {
  if (lua_isnoneornil(L, index)) return true;
  auto* box = LuaTestObject(L, index);
  return box && !box->ref.get();
}

void LuaPushObject(lua_State* L, Object* object) {
  if (!IsAlive(object)) {
    lua_pushnil(L);
    return;
  }
  const auto& cls = LuaClasses::Instance().ForType(*TypeRegistry::Instance().TypeOf(*object));
  PushRegistryTable(L, &kObjects, "v");
  if (lua_rawgetp(L, -1, object) == LUA_TUSERDATA) {
    auto* box = LuaTestObject(L, -1);
    // An entry may be left from a destroyed object whose address a new one now has. Its Ref no
    // longer gives `object`, so a new box replaces it.
    if (box && box->cls == &cls && box->ref.get() == object) {
      lua_remove(L, -2);
      return;
    }
  }
  lua_pop(L, 1);
  PushNewBox(L, object, cls);
  // The stack is now cache, box, box. The store pops the upper copy, and removing the cache leaves
  // the box as the single result.
  lua_pushvalue(L, -1);
  lua_rawsetp(L, -3, object);
  lua_remove(L, -2);
}

// Skips the cache, which has one entry per object address, so a view does not displace the
// ordinary handle.
void LuaPushObjectAs(lua_State* L, Object* object, const LuaClass& cls) {
  if (!IsAlive(object)) {
    lua_pushnil(L);
    return;
  }
  PushNewBox(L, object, cls);
}

// Nil gives null but a destroyed object's handle throws, so a caller can tell an absent object
// from a stale one. With `type` null, any living engine object passes.
Object* LuaReadObject(lua_State* L, int index, const Type* type) {
  auto* box = LuaTestObject(L, index);
  if (!box) {
    if (lua_isnoneornil(L, index)) return nullptr;
    ThrowLuaExpected(L, index, type ? type->fullName().c_str() : "engine object");
  }
  Object& object = LuaAliveObject(*box);
  // The handle's class knows the object's registered type, so most tests need no cast (a view's
  // class has none: its object is tested).
  const Type* known = box->cls->type;
  if (type && !(known ? known->IsA(*type) : type->Cast(&object) != nullptr))
    throw LuaConvertError("expected " + type->fullName() + ", got " + box->cls->fullName);
  return &object;
}

}  // namespace engine
