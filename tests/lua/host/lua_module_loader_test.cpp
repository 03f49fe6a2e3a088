#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/log.h"
#include "lua/host/LuaEngine.h"
#include "lua/host/lua_engine_fixture.h"
#include "support/bundle_files.h"
#include "support/lua_eval.h"

namespace Runtime {
namespace {

using testsupport::LuaEval;
using testsupport::LuaExec;

class ModuleLoaderTest : public testsupport::LuaHostTest {
 protected:
  ModuleLoaderTest() { LuaEngine::InitLuaEnv(); }
  lua_State* L() { return LuaEngine::LuaEnv(); }
  // What `require(name)` gives, or the error it raises, as text.
  std::string Require(const std::string& name) {
    return *LuaEval<std::string>(L(), "local ok, got = pcall(require, '" + name +
                                          "') return (ok and '' or 'error: ') .. tostring(got)");
  }
};

TEST_F(ModuleLoaderTest, SearchPathsJoinTheScriptRoot) {
  LuaEngine::AddSearchPath("ext");
  LuaEngine::AddSearchPath("ext/");
  LuaEngine::AddSearchPath("/abs/scripts");
  EXPECT_EQ(LuaEngine::luaSearchPaths(),
            (std::vector<std::string>{"Assets/Scripts/LuaScripts/", "Assets/Scripts/LuaScripts/ext/",
                                      "Assets/Scripts/LuaScripts/ext/", "/abs/scripts/"}));
}

TEST_F(ModuleLoaderTest, DottedNamesAreFoldersSearchedInOrderAndTheRootShadows) {
  WriteScript("Assets/Scripts/LuaScripts/", "ui/main_view", "return 'root ' .. select(2, ...)");
  WriteScript("Assets/Scripts/LuaScripts/ext/", "ui/main_view", "return 'ext'");
  WriteScript("Assets/Scripts/LuaScripts/ext/", "ui/only_ext", "return 'ext ' .. select(2, ...)");
  EXPECT_EQ(Require("ui.only_ext")
                .rfind("error: module 'ui.only_ext' not found:\n\tno field package.preload['ui.only_ext']\n"
                       "\tno script 'ui/only_ext' in the host's search paths\n",
                       0),
            0u)
      << "before the prefix is added";
  LuaEngine::AddSearchPath("ext");
  EXPECT_EQ(Require("ui.main_view"), "root ui/main_view")
      << "the loader names the chunk's module ui/main_view";
  EXPECT_EQ(Require("ui.only_ext"), "ext ui/only_ext");
}

TEST_F(ModuleLoaderTest, ProtectedAndPlainScriptsLoadAlikeAndEmptyOnesAreNotFound) {
  WriteScript("Assets/Scripts/LuaScripts/", "plain", "return require('guarded') + 1");
  WriteScript("Assets/Scripts/LuaScripts/", "guarded", Protect("return 41"));
  WriteScript("Assets/Scripts/LuaScripts/", "empty", "");
  WriteScript("Assets/Scripts/LuaScripts/", "damaged", "\x12\xA2not base64!");
  EXPECT_EQ(Require("plain"), "42");
  EXPECT_EQ(Require("empty").substr(0, 32), "error: module 'empty' not found:");
  EXPECT_NE(Require("damaged").find("error: "), std::string::npos);
  for (const char* builtIn : {"pb", "protoc", "cjson"})
    EXPECT_EQ(Require(builtIn).substr(0, 5), "table") << builtIn << ": built-in modules come first";
}

TEST_F(ModuleLoaderTest, ACompileErrorNamesTheModuleAndItsLine) {
  WriteScript("Assets/Scripts/LuaScripts/", "broken", "local a = 1\nx = (");
  EXPECT_EQ(
      Require("broken"),
      "error: error loading module 'broken' from script 'broken':\n\tbroken:2: unexpected symbol near <eof>");
}

TEST_F(ModuleLoaderTest, LocalModeReadsTheOrdinaryPathsForHotfixesToo) {
  WriteScript("Assets/Scripts/LuaScripts/", "fix", "return 1");
  EXPECT_EQ(LuaEngine::LoadLuaFileString("fix", true), "return 1");
  EXPECT_EQ(LuaEngine::LoadLuaFileString("missing", false), std::nullopt);
}

TEST_F(ModuleLoaderTest, BundleModeReadsTheScriptBundleOnlyOnceLoaded) {
  SetLoadMode(ResLoadMode::AssetBundle);
  WriteScript("Assets/Scripts/LuaScripts/", "fix", "return 'a file'");
  EXPECT_EQ(LuaEngine::LoadLuaFile("fix", false), std::nullopt) << "files are not read in bundle mode";
  testsupport::WriteFile(shipped_ / "lua_scripts.unity3d",
                         testsupport::MakeBundle("lua_scripts.unity3d",
                                                 {{"Assets/Scripts/LuaScripts/fix.lua.bytes",
                                                   engine::AssetKind::Text, "return 'from the bundle'"}}));
  engine::GameObject::Create("Boot")->AddComponent<engine::Component>()->StartCoroutine(
      LuaEngine::Initilize());
  ASSERT_TRUE(SettleUntil([] { return static_cast<bool>(LuaEngine::luaBundle()); }));
  EXPECT_EQ(LuaEngine::LoadLuaFileString("fix", false), "return 'from the bundle'");
  EXPECT_EQ(LuaEngine::LoadLuaFile("fix", true), std::nullopt) << "nothing fills the hotfix bundle";
  EXPECT_EQ(Require("fix"), "from the bundle");
}

TEST_F(ModuleLoaderTest, RunLuaRunsPlainScriptsInTheGlobalsAndHandsProtectedOnesToTheCompiler) {
  WriteScript("Assets/Scripts/LuaScripts/", "plain", "ran = (ran or 0) + 1");
  WriteScript("Assets/Scripts/LuaScripts/", "guarded", Protect("ran = 100"));
  LuaEngine::RunLua("plain");
  LuaEngine::RunLua("missing");
  engine::LogCapture log;
  LuaEngine::RunLua("guarded");
  EXPECT_EQ(LuaEval<int>(L(), "return ran"), 1);
  ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0].rfind("RunLua guarded failed: [string \"chunk\"]", 0), 0u)
      << log.Texts(engine::LogLevel::Error)[0];
}

TEST_F(ModuleLoaderTest, InitLuaEnvAgainChangesNothing) {
  auto searchers = LuaEval<int>(L(), "return #package.searchers");
  lua_State* before = L();
  LuaEngine::InitLuaEnv();
  LuaEngine::RunMain();
  EXPECT_EQ(L(), before);
  EXPECT_EQ(LuaEval<int>(L(), "return #package.searchers"), searchers);
}

TEST_F(ModuleLoaderTest, OsExitQuitsTheAppInsteadOfTheProcess) {
  LuaExec(L(), "os.exit(3)");
  EXPECT_TRUE(engine().app().quitRequested());
}

}  // namespace
}  // namespace Runtime
