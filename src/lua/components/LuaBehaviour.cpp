/*
 * Gives a script its own environment and calls the script's functions as the component lives.
 * Awake leads to Create, which fills the environment, runs the script once and then fetches its
 * hooks; later events call those stored handles. The Lua state and the time of the last tick are
 * shared by all instances, while the environment and the hooks belong to one. OnDestroy releases
 * them and ends the focus and pause subscriptions.
 */
#include "lua/components/LuaBehaviour.h"

#include <lua.hpp>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/lua_bind/lua_binding.h"
#include "engine/lua_bind/lua_convert.h"
#include "engine/lua_call.h"
#include "lua/host/ScriptReader.h"

namespace Runtime {
namespace {

// The contact hooks' names, in the order of LuaBehaviour::Contact (the names as the game spells them).
constexpr std::array<const char*, LuaBehaviour::kContacts> kContactHooks = {
    "onTriggerEnter",  "onTriggerExit",     "onTriggerStay",    "onCollisonEnter",
    "onCollisonExit",  "onCollisonStay",    "onTrigger2DEnter", "onTrigger2DExit",
    "onTrigger2DStay", "onCollison2DEnter", "onCollison2DExit", "onCollison2DStay"};

// The field `name` of the table on top of the stack, honouring its metatable, as a handle.
template <class F>
F FetchFunction(lua_State* L, const char* name) {
  // The lookup also reaches the globals, so a global function called "update" becomes the hook of
  // a script that defines none. Both paths leave the table on top for the next fetch.
  if (lua_getfield(L, -1, name) != LUA_TFUNCTION) {
    lua_pop(L, 1);
    return F();
  }
  return F(engine::LuaRef::Pop(L), name);
}

// A new table whose reads fall through to the globals; its metatable is not kept.
engine::LuaRef NewScriptEnvironment(lua_State* L) {
  // Only reads are redirected: a script's "x = 1" creates x in this table and leaves the global x
  // alone.
  lua_newtable(L);
  lua_newtable(L);
  lua_pushglobaltable(L);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  return engine::LuaRef::Pop(L);
}

}  // namespace

void LuaBehaviour::InjectAttr() {
  lua_State* L = scriptEnv_.state();
  if (!L) return;
  scriptEnv_.Push(L);
  // Later names win: of two injections with one name the second stays, and one called "self"
  // replaces the component that Create stored.
  for (const auto& injection : injections) {
    engine::LuaPushObject(L, injection.value.get());
    lua_setfield(L, -2, injection.name.c_str());
  }
  lua_pop(L, 1);
}

void LuaBehaviour::Compile() {
  lua_State* L = scriptEnv_.state();
  if (!L || !luaScript) return;
  if (luaL_loadbuffer(L, luaScript->data(), luaScript->size(), "LuaScript") != LUA_OK) {
    // Copied before the pop, since Lua may free the string once it is off the stack.
    std::string error = lua_tostring(L, -1);
    lua_pop(L, 1);
    throw std::runtime_error(error);
  }
  scriptEnv_.Push(L);
  // Has to precede the call. A loaded chunk starts with the globals as its _ENV, so without this
  // the script's definitions would land there and be shared by every behaviour.
  lua_setupvalue(L, -2, 1);  // the chunk's _ENV
  if (auto error = engine::LuaTryCall(L, 0, 0)) throw std::runtime_error(*error);
}

void LuaBehaviour::Awake() {
  try {
    Create();
  } catch (const std::exception& e) {
    // Keeps the message for creationError() and still passes the failure on to the caller.
    creationError_ = e.what();
    throw;
  }
}

void LuaBehaviour::Create() {
  luaEnv = engine::Engine::Get().lua().get();
  if (!luaEnv) throw std::runtime_error("LuaBehaviour needs the Lua environment");
  scriptEnv_ = NewScriptEnvironment(luaEnv);
  if (luaScriptAsset)
    luaScript = ReadScriptText(ViewOf(luaScriptAsset->bytes()), UnsignedScriptForm::DecryptOnly);
  // self and the injections go in before Compile, because the script's top-level code runs there
  // and may already read them.
  scriptEnv_.Push(luaEnv);
  engine::LuaPushObject(luaEnv, this);
  lua_setfield(luaEnv, -2, "self");
  lua_pop(luaEnv, 1);
  InjectAttr();
  Compile();
  FetchHooks();
  // Subscribing comes last, so if an earlier step throws, no listener is left behind and
  // listening_ stays false.
  auto& app = engine::Engine::Get().app();
  focusToken_ = app.focusChanged().Add([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
  pauseToken_ = app.pauseChanged().Add([this](bool paused) { OnApplicationPause(paused); });
  listening_ = true;
}

void LuaBehaviour::FetchHooks() {
  lua_State* L = luaEnv;
  scriptEnv_.Push(L);
  auto awake = FetchFunction<Hook>(L, "awake");
  start_ = FetchFunction<Hook>(L, "start");
  update_ = FetchFunction<Hook>(L, "update");
  onDestroy_ = FetchFunction<Hook>(L, "onDestroy");
  onApplicationFocus_ = FetchFunction<FlagHook>(L, "onApplicationFocus");
  onApplicationPause_ = FetchFunction<FlagHook>(L, "onApplicationPause");
  onEnable_ = FetchFunction<Hook>(L, "onEnable");
  onDisable_ = FetchFunction<Hook>(L, "onDisable");
  for (int i = 0; i < kContacts; ++i)
    contactHooks_[i] = FetchFunction<engine::LuaFunction<void(engine::LuaRef)>>(L, kContactHooks[i]);
  lua_pop(L, 1);
  // Called once and not stored. The other hooks are already fetched, so a function that awake
  // itself defines, such as update, is not picked up.
  if (awake) awake();
}

void LuaBehaviour::OnEnable() {
  if (onEnable_) onEnable_();
}

void LuaBehaviour::Start() {
  if (start_) start_();
}

void LuaBehaviour::Update() {
  update_();  // nothing when absent
  TickEnvironment();
}

// lastGCTime is shared but GCInterval is per instance, so the shortest interval sets the pace.
// With an interval of 1 and a last tick at 10.0, time 11.0 still returns and 11.1 ticks; the other
// behaviours then measure from 11.1.
void LuaBehaviour::TickEnvironment() {
  if (!time_) time_ = &engine::Engine::Get().time();
  if (time_->time() - lastGCTime <= GCInterval) return;
  // The shared pointer can outlast the engine it came from, so it is used only while it matches
  // the current one.
  if (luaEnv && luaEnv == engine::Engine::Get().lua().get()) engine::LuaBindingTick(luaEnv);
  lastGCTime = time_->time();
}

void LuaBehaviour::OnDisable() {
  if (onDisable_) onDisable_();
}

void LuaBehaviour::OnDestroy() {
  // Runs first, while the environment and the other handles still exist.
  if (onDestroy_) onDestroy_();
  start_ = update_ = onDestroy_ = onEnable_ = onDisable_ = {};
  onApplicationFocus_ = onApplicationPause_ = {};
  contactHooks_ = {};
  scriptEnv_.Reset();
  // False when creation failed or this already ran, so the tokens are removed only if they were
  // really added.
  if (listening_) {
    auto& app = engine::Engine::Get().app();
    app.focusChanged().Remove(focusToken_);
    app.pauseChanged().Remove(pauseToken_);
    listening_ = false;
  }
}

void LuaBehaviour::OnApplicationFocus(bool hasFocus) {
  if (onApplicationFocus_) onApplicationFocus_(hasFocus);
}

void LuaBehaviour::OnApplicationPause(bool paused) {
  if (onApplicationPause_) onApplicationPause_(paused);
}

void LuaBehaviour::OnContact(Contact contact, engine::Object* other) {
  const auto& hook = contactHooks_[static_cast<int>(contact)];
  // An absent hook has no state, which ends the call before anything is pushed.
  lua_State* L = hook.ref().state();
  if (!L) return;
  engine::LuaPushObject(L, other);
  hook(engine::LuaRef::Pop(L));
}

void LuaBehaviour::Reset() {
  luaEnv = nullptr;
  lastGCTime = 0;
}

}  // namespace Runtime
