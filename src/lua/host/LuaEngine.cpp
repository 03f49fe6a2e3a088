/*
 * Brings up the game's Lua side: it opens the state, loads the script bundle when the load mode
 * asks for it, and starts the `main` script. Scripts are then found by trying each search path in
 * turn, in local files or in a bundle, and can be read as bytes, read as text or run. The search
 * paths, bundles and cached event handler are function-local statics shared by these methods, and
 * Reset puts them back to their starting values.
 */
#include "lua/host/LuaEngine.h"

#include <lua.hpp>

#include <filesystem>
#include <string>

#include "boot/AppConfiguration.h"
#include "boot/BootOutcome.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/lua_bind/lua_binding.h"
#include "engine/lua_call.h"
#include "engine/lua_function.h"
#include "engine/text_asset.h"
#include "lua/components/LuaBehaviour.h"
#include "lua/host/HostLibraries.h"
#include "lua/host/LuaMainStart.h"
#include "lua/host/LuaModuleLoader.h"
#include "lua/host/ScriptReader.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceModule.h"

namespace Runtime {
namespace {

using EventHandler = engine::LuaFunction<void(std::string, std::string)>;

// Cached once Lua defines it; empty again once its environment is closed with its engine.
EventHandler& CachedEventHandler() {
  static EventHandler handler;
  return handler;
}

std::vector<std::string>& SearchPaths() {
  static std::vector<std::string> paths{LuaEngine::fullLuaDir};
  return paths;
}

// The script bundle, and its loader, whose reference is never given back: the bundle stays
// loaded for the run. Nothing fills the hotfix-script bundle.
struct ScriptBundles {
  std::shared_ptr<AssetBundleLoader> loader;
  engine::Ref<engine::AssetBundle> luaBundle;
  engine::Ref<engine::AssetBundle> luaHotfixsBundle;
};

ScriptBundles& Bundles() {
  static ScriptBundles bundles;
  return bundles;
}

std::string StoredName(const std::string& prefix, const std::string& luaFile) {
  return prefix + luaFile + LuaEngine::luaSuffix + LuaEngine::fileExtension;
}

// The first search path that has the file wins, so a path added later cannot override an earlier
// one. LoadFromBundle follows the same order.
std::optional<Bytes> LoadLocalFile(const std::string& luaFile) {
  for (const auto& prefix : SearchPaths())
    if (auto bytes = ResourceModule::ReadAllBytes2(StoredName(prefix, luaFile))) return bytes;
  return std::nullopt;
}

std::optional<Bytes> LoadFromBundle(engine::AssetBundle* bundle, const std::string& luaFile) {
  if (!bundle) return std::nullopt;
  for (const auto& prefix : SearchPaths())
    if (auto asset = bundle->LoadAsset<engine::TextAsset>(StoredName(prefix, luaFile)))
      return ToBytes(asset->bytes());
  return std::nullopt;
}

// Waits for the script bundle; false, with the loader's error logged, when it did not load.
engine::Task<bool> LoadScriptBundle() {
  auto loader = AssetBundleManager::LoadAssetBundle(LuaEngine::luaBundleName, {}, LoaderMode::Async);
  while (!loader->IsCompleted()) co_await engine::NextFrame();
  if (!loader->IsSuccess()) {
    auto error = loader->Error().value_or("cannot load " + LuaEngine::luaBundleName);
    engine::Log::Error(error);
    ReportBootOutcome({BootOutcome::Kind::GameFailed, error});
    co_return false;
  }
  Bundles().loader = loader;
  Bundles().luaBundle = loader->LoadedAssetBundle();
  co_return true;
}

}  // namespace

lua_State* LuaEngine::LuaEnv() { return engine::Engine::Get().lua().get(); }

void LuaEngine::InitLuaEnv() {
  auto& state = engine::Engine::Get().lua();
  // A state that is already open is left alone, so its libraries and module loader are not
  // installed twice.
  if (state.get()) return;
  lua_State* L = state.Open();
  OpenHostLibraries(L);
  engine::OpenLuaBinding(L);
  AddModuleLoader(L);
}

engine::Routine LuaEngine::Initilize() {
  InitLuaEnv();
  // The hand-over ends here: what follows belongs to the game, from the next frame on (so a run
  // that stops at the hand-over can stop the game's start with it).
  ReportBootOutcome({BootOutcome::Kind::EnteredGame, ""});
  co_await engine::NextFrame();
  if (AppConfiguration::Instance().LoadMode() == ResLoadMode::AssetBundle) {
    bool loaded = co_await LoadScriptBundle();
    // LoadScriptBundle has already logged and reported the failure; `main` is not started without
    // its bundle.
    if (!loaded) co_return;
  }
  StartLuaMain(LoadLuaFile("main", false));
  co_await engine::NextFrame();
}

std::optional<Bytes> LuaEngine::LoadLuaFile(const std::string& luaFile, bool isHotfix) {
  // In Local mode `isHotfix` makes no difference. Otherwise it picks the bundle, and a bundle that
  // is not set gives an absent result.
  if (AppConfiguration::Instance().LoadMode() == ResLoadMode::Local) return LoadLocalFile(luaFile);
  auto& bundles = Bundles();
  return LoadFromBundle(isHotfix ? bundles.luaHotfixsBundle.get() : bundles.luaBundle.get(), luaFile);
}

std::optional<std::string> LuaEngine::LoadLuaFileString(const std::string& luaFile, bool isHotfix) {
  // The loaded bytes are a temporary that lives to the end of this statement, so the view stays
  // valid while ReadScript runs.
  auto script = ReadScript(ViewOf(LoadLuaFile(luaFile, isHotfix)), UnsignedScriptForm::Stored);
  if (!script || script->empty()) return std::nullopt;
  return ToText(*script);
}

void LuaEngine::RunLua(const std::string& file) {
  auto text = LoadLuaFileString(file, false);
  lua_State* L = LuaEnv();
  if (!text || !L) return;
  // luaL_loadbuffer leaves one value on the stack either way: the compiled chunk, which LuaCall
  // below runs, or an error message, which must be popped after logging.
  if (luaL_loadbuffer(L, text->data(), text->size(), "chunk") != LUA_OK) {
    engine::Log::Error("RunLua " + file + " failed: " + lua_tostring(L, -1));
    lua_pop(L, 1);
    return;
  }
  engine::LuaCall(L, 0, 0, "RunLua " + file);
}

void LuaEngine::AddSearchPath(const std::string& relativePath) {
  auto path = (std::filesystem::path(fullLuaDir) / relativePath).string();
  // StoredName joins prefix and file name with no separator, so the slash must be there: a path
  // ending in "ui" becomes "ui/", and "ui/" stays as it is.
  if (path.empty() || path.back() != '/') path += '/';
  SearchPaths().push_back(path);
}

const std::vector<std::string>& LuaEngine::luaSearchPaths() { return SearchPaths(); }

void LuaEngine::FireEvent(const std::string& eventName, const std::string& extraParams) {
  lua_State* L = LuaEnv();
  if (!L) return;
  auto& handler = CachedEventHandler();
  // The global is looked up until it is a function; events before that are dropped. Once cached,
  // the handler stays in use even if Lua assigns the global again.
  if (!handler) {
    if (lua_getglobal(L, "on_handle_internal_event") != LUA_TFUNCTION) {
      lua_pop(L, 1);
      return;
    }
    handler = EventHandler(engine::LuaRef::Pop(L), "on_handle_internal_event");
  }
  handler(eventName, extraParams);
}

engine::Ref<engine::AssetBundle> LuaEngine::luaBundle() { return Bundles().luaBundle; }

// The statics live as long as the process, so without this the added paths and the bundle
// references would carry over into the next run.
void LuaEngine::Reset() {
  SearchPaths() = {fullLuaDir};
  Bundles() = {};
  CachedEventHandler() = {};
  LuaBehaviour::Reset();
}

}  // namespace Runtime
