#include "boot/AppMain.h"

#include "boot/InternalEvents.h"
#include "engine/engine.h"
#include "lua/host/LuaEngine.h"
#include "resources/AssetBundleManager.h"

namespace Runtime {

void AppMain::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void AppMain::Start() { StartCoroutine(Preload()); }

engine::Routine AppMain::Preload() {
  // Each step follows the previous one whether or not it succeeded; they report their own failures.
  co_await AssetBundleManager::PreloadManifest();
  co_await LuaEngine::Initilize();
  lowMemoryToken_ = engine::Engine::Get().app().lowMemory().Add([this] { OnLowMemory(); });
  lowMemoryRegistered_ = true;
}

void AppMain::OnLowMemory() {
  LuaEngine::FireEvent(std::string(ToString(InternalEvents::E_Sys_LowMemoryWarning)), "");
}

void AppMain::OnOpenURL(const std::string& url) {
  LuaEngine::FireEvent(std::string(ToString(InternalEvents::E_Sys_OpenURL)), url);
}

void AppMain::OnDestroy() {
  if (lowMemoryRegistered_) engine::Engine::Get().app().lowMemory().Remove(lowMemoryToken_);
  lowMemoryRegistered_ = false;
}

}  // namespace Runtime
