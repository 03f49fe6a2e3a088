/*
 * Drives one cell scripted in Lua: it creates the instance, looks up its callbacks once and
 * forwards the host's calls to them. Initialize comes first, and Release drops everything it set
 * up. A failed set-up or a failed call checked by Check releases the callbacks and marks the cell
 * inert, so later updates find nothing to call.
 */
#include "lua/views/LuaCell.h"

#include <exception>

#include "engine/log.h"
#include "engine/lua_bind/lua_handles.h"
#include "lua/views/LuaCellScript.h"

namespace Runtime {

void LuaCell::Initialize(const engine::TextAsset* script, const engine::LuaRef& viewInstance,
                         engine::Object* cell, std::string what) {
  // Set before SetUp, which builds the callbacks' labels from it, and needed by Fail for its
  // message.
  what_ = std::move(what);
  inert_ = false;
  try {
    SetUp(script, viewInstance, cell);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  // Runs after SetUp has finished, so the script's initialize can already read the `cell` field.
  if (initialize_) Check(initialize_(luaInstance_));
}

void LuaCell::SetUp(const engine::TextAsset* script, const engine::LuaRef& viewInstance,
                    engine::Object* cell) {
  luaInstance_ = LuaCellScript::NewInstance(script, viewInstance);
  auto fetch = [this](const char* name) { return engine::LuaFunctionField(luaInstance_, name); };
  updateContent_ = decltype(updateContent_)(fetch("updateContent"), what_ + " updateContent");
  // The one Lua function "updatePosition" is wrapped twice, because the two UpdatePosition
  // overloads pass different arguments: two positions or a single one.
  updatePlacedPosition_ = decltype(updatePlacedPosition_)(fetch("updatePosition"), what_ + " updatePosition");
  updatePosition_ = decltype(updatePosition_)(fetch("updatePosition"), what_ + " updatePosition");
  initialize_ = decltype(initialize_)(fetch("initialize"), what_ + " initialize");
  onDestroy_ = decltype(onDestroy_)(fetch("onDestroy"), what_ + " onDestroy");
  engine::LuaSetObjectField(luaInstance_, "cell", cell);
}

void LuaCell::UpdateContent(const engine::LuaRef& item) {
  if (updateContent_) Check(updateContent_(luaInstance_, item));
}

void LuaCell::UpdatePosition(float normalizedPosition, float localPosition) {
  if (updatePlacedPosition_) Check(updatePlacedPosition_(luaInstance_, normalizedPosition, localPosition));
}

void LuaCell::UpdatePosition(float position) {
  if (updatePosition_) Check(updatePosition_(luaInstance_, position));
}

// The result does not go through Check, so even after a failed call the instance and callbacks
// stay until Release.
void LuaCell::OnDestroy() {
  if (onDestroy_) onDestroy_(luaInstance_);
}

void LuaCell::Release() {
  updateContent_ = {};
  updatePlacedPosition_ = {};
  updatePosition_ = {};
  initialize_ = onDestroy_ = {};
  luaInstance_.Reset();
}

// The callback has returned by the time this runs, so Release can destroy the wrapper that was
// just called.
void LuaCell::Check(bool succeeded) {
  if (succeeded) return;
  // The call logged its error; the cell stops here so it is not logged again every frame.
  Release();
  inert_ = true;
}

// Release also clears whatever a partly finished SetUp had already stored; `what_` is kept.
void LuaCell::Fail(const std::string& error) {
  engine::Log::Error(what_ + " set-up failed: " + error);
  Release();
  inert_ = true;
}

}  // namespace Runtime
