#pragma once

#include <string>

#include "engine/lua_function.h"
#include "engine/lua_ref.h"
#include "engine/object.h"
#include "engine/text_asset.h"

namespace Runtime {

// A cell's Lua object and the functions fetched from it, shared by every Lua cell type. The first
// failure (in the set-up or in any later call) is logged once and leaves the cell inert: it then
// holds no Lua functions, so its later bindings and moves do nothing.
class LuaCell {
 public:
  // The set-up: "new", the view object's "addNode" (when `viewInstance` is set), the functions,
  // the field "cell" set to `cell`, then "initialize". `what` names the cell in the log.
  void Initialize(const engine::TextAsset* script, const engine::LuaRef& viewInstance, engine::Object* cell,
                  std::string what);
  void UpdateContent(const engine::LuaRef& item);
  void UpdatePosition(float normalizedPosition, float localPosition);
  void UpdatePosition(float position);
  void OnDestroy();
  // Drops the Lua object and its functions.
  void Release();

  const engine::LuaRef& luaInstance() const { return luaInstance_; }
  bool inert() const { return inert_; }

 private:
  // The set-up's steps before "initialize"; throws std::runtime_error naming the failed one.
  void SetUp(const engine::TextAsset* script, const engine::LuaRef& viewInstance, engine::Object* cell);
  // Makes the cell inert after a failed call.
  void Check(bool succeeded);
  void Fail(const std::string& error);

  engine::LuaRef luaInstance_;
  engine::LuaFunction<void(engine::LuaRef, engine::LuaRef)> updateContent_;
  engine::LuaFunction<void(engine::LuaRef, float, float)> updatePlacedPosition_;
  engine::LuaFunction<void(engine::LuaRef, float)> updatePosition_;
  engine::LuaFunction<void(engine::LuaRef)> initialize_, onDestroy_;
  std::string what_;
  bool inert_ = false;
};

}  // namespace Runtime
