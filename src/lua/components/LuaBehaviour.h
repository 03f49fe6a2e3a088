#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/lua_function.h"
#include "engine/object.h"
#include "engine/text_asset.h"
#include "engine/time.h"
#include "lua/components/Injection.h"

namespace Runtime {

// One Lua script bound to one scene object. The script runs in a private environment whose
// missing names fall through to the globals, with the component as `self` and the injections as
// variables; its hook functions, fetched once at creation, follow the object's life. The first
// enabled behaviour whose interval has passed ticks the environment's collector for all of them.
class LuaBehaviour : public engine::Component {
 public:
  using Hook = engine::LuaFunction<void()>;
  using FlagHook = engine::LuaFunction<void(bool)>;

  std::vector<Injection> injections;
  std::optional<std::string> luaScript;
  // A protected or plain script (signed, when the build settings require it); replaces luaScript
  // at creation when set.
  engine::Ref<engine::TextAsset> luaScriptAsset;
  float GCInterval = 1.0f;

  // Shared by every instance: the environment (copied at each creation) and the game-clock time
  // of its last tick.
  static inline lua_State* luaEnv = nullptr;
  static inline double lastGCTime = 0;

  void InjectAttr();
  void Compile();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus);
  void OnApplicationPause(bool paused);

  // Contact events, as the engine (or a test) delivers them, with the other collider or the
  // collision record; each calls its hook ("onTriggerEnter", ... "onCollison2DStay").
  enum class Contact {
    TriggerEnter,
    TriggerExit,
    TriggerStay,
    CollisonEnter,
    CollisonExit,
    CollisonStay,
    Trigger2DEnter,
    Trigger2DExit,
    Trigger2DStay,
    Collison2DEnter,
    Collison2DExit,
    Collison2DStay,
  };
  static constexpr int kContacts = 12;
  void OnContact(Contact contact, engine::Object* other);

  // The error that ended this component's creation (its script failed to compile or run).
  const std::optional<std::string>& creationError() const { return creationError_; }
  const engine::LuaRef& scriptEnv() const { return scriptEnv_; }

  // Back to the start of a run (tests): no environment, never ticked.
  static void Reset();

 private:
  void Create();
  void FetchHooks();
  void TickEnvironment();

  // What every frame reads first, beside GCInterval: the hook and the clock of the engine whose
  // world holds this component (it never outlives that engine).
  Hook update_;
  const engine::Time* time_ = nullptr;
  engine::LuaRef scriptEnv_;
  Hook start_, onDestroy_, onEnable_, onDisable_;
  FlagHook onApplicationFocus_, onApplicationPause_;
  std::array<engine::LuaFunction<void(engine::LuaRef)>, kContacts> contactHooks_;
  engine::Event<bool>::Token focusToken_ = 0, pauseToken_ = 0;
  bool listening_ = false;
  std::optional<std::string> creationError_;
};

}  // namespace Runtime
