#pragma once

#include "engine/lua_bind/lua_class.h"
#include "engine/lua_bind/lua_object.h"
#include "engine/object.h"
#include "engine/value_convert.h"

// The engine's bound classes, one function per binding file (RegisterEngineLuaBindings calls them).
namespace engine {

void BindObjects();
void BindTransform();
void BindValueTypes();
void BindTime();
void BindApplication();
void BindPlayerPrefs();
void BindSceneManager();
void BindAssets();
void BindControls();
void BindMaterial();
void BindRoutines();
void BindWaits();
void BindTweens();
void BindEventSystem();
void BindFonts();
void BindWebCam();
void BindView();
void BindEffects();

// The class "engine.Transform": a view of a scene object's transform.
const LuaClass& TransformClass();

// A scene object's transform as Lua holds it: the object, shown through the transform's class.
struct TransformView {
  GameObject* object = nullptr;
};

template <>
struct ValueConvert<TransformView> {
  static void ToLua(lua_State* L, TransformView view) { LuaPushObjectAs(L, view.object, TransformClass()); }
  // A transform or its scene object.
  static TransformView FromLua(lua_State* L, int index) {
    return {ValueConvert<GameObject*>::FromLua(L, index)};
  }
};

// A registered type named in Lua: by its full or last name ("engine.Image", "Image") or by its
// class table (`engine.Image`).
struct LuaTypeArg {
  const Type* type = nullptr;
};

template <>
struct ValueConvert<LuaTypeArg> {
  static LuaTypeArg FromLua(lua_State* L, int index);
};

}  // namespace engine
