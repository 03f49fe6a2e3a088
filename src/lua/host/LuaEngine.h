#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_bundle.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "resources/Bytes.h"

struct lua_State;

namespace Runtime {

class AssetBundleLoader;

// The Lua environment of the game and the host's calls into it. The environment is the engine's
// Lua state (closed when the engine is replaced), prepared here with the built-in modules and the
// module loader through which every `require` reads, and decrypts, the game's scripts.
class LuaEngine {
 public:
  // The two script protection modes, as Lua sees them (lua.h takes the name LUA_SIGNATURE).
  static constexpr const char* kLuaSignature = "LUA_SIGNATURE";
  static constexpr const char* kLuaDecryptOnly = "LUA_DECRYPT_ONLY";

  static inline const std::string luaSuffix = ".lua";
  static inline const std::string fileExtension = ".bytes";
  static inline const std::string LuaDir = "LuaScripts/";
  static inline const std::string fullLuaDir = "Assets/Scripts/LuaScripts/";
  static inline const std::string luaBundleName = "lua_scripts.unity3d";

  // The environment; null before InitLuaEnv (in the current engine).
  static lua_State* LuaEnv();
  // The boot routine the app object runs once: the environment, the script bundle (bundle mode),
  // then the entry script "main" on the new object "LuaMain".
  static engine::Routine Initilize();
  // Creates and prepares the environment; does nothing when it exists.
  static void InitLuaEnv();
  static void RunMain() { InitLuaEnv(); }
  static void LoadAllHotfix() {}

  // A script's stored bytes, undecrypted; absent when no search prefix has it.
  static std::optional<Bytes> LoadLuaFile(const std::string& luaFile, bool isHotfix);
  // Their text; absent when they are absent or empty. When the build settings require signed
  // scripts, the text of the verified script instead (ScriptReader.h): Lua reaches this, so it
  // never hands out unchecked code.
  static std::optional<std::string> LoadLuaFileString(const std::string& luaFile, bool isHotfix);
  // Runs a plain (or, when required, signed) script as the chunk "chunk" in the global
  // environment; nothing when absent. A refused script throws on.
  static void RunLua(const std::string& file);
  // Appends the script root joined with `relativePath` (which replaces it when absolute).
  static void AddSearchPath(const std::string& relativePath);
  static const std::vector<std::string>& luaSearchPaths();

  // Hands an app event to the Lua global "on_handle_internal_event"; dropped while there is no
  // environment or no such function. A handler found once stays the one called.
  static void FireEvent(const std::string& eventName, const std::string& extraParams);

  // The script bundle; absent before the boot loaded it (and in the local mode).
  static engine::Ref<engine::AssetBundle> luaBundle();
  // Back to the state at the start of a run (tests): the script root alone, no script bundle.
  static void Reset();
};

}  // namespace Runtime
