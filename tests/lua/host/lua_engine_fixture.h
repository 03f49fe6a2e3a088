#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "boot/AppConfiguration.h"
#include "lua/host/AesHelper.h"
#include "lua/host/LuaEngine.h"
#include "resources/AssetBundleManager.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace testsupport {

// A fresh Lua host per test, in a working directory of its own (local-mode scripts are read
// relative to it), with the app's script cipher in its build settings.
class LuaHostTest : public EngineTest {
 protected:
  static constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
  static constexpr const char* kIv = "fedcba9876543210";

  LuaHostTest() : oldDir_(std::filesystem::current_path()) {
    std::filesystem::create_directories(dir_ / "work");
    std::filesystem::current_path(dir_ / "work");
    Runtime::LuaEngine::Reset();
    Runtime::AssetBundleManager::Reset();
    WriteFile(resources_ / "build-settings.json",
              std::string(R"({"script_key": ")") + kKey + R"(", "script_iv": ")" + kIv + R"("})");
    SetLoadMode(Runtime::ResLoadMode::Local);
  }
  ~LuaHostTest() override {
    std::filesystem::current_path(oldDir_);
    Runtime::LuaEngine::Reset();
    Runtime::AssetBundleManager::Reset();
  }

  static void SetLoadMode(Runtime::ResLoadMode mode) {
    Runtime::AppConfiguration::Instance().LoadFromText(
        R"({"select": 0, "configs": [{"name": "test", "res_load_mode": )" +
        std::to_string(static_cast<int>(mode)) + "}]}");
  }
  // The decrypt-only form of a script under the test's cipher.
  static std::string Protect(const std::string& script) {
    return "\x12\xA2" + Runtime::Encrypt::AesHelper::Encrypt(script, kKey, kIv);
  }
  // Writes a script under the working directory at its stored name below `prefix`.
  void WriteScript(const std::string& prefix, const std::string& name, const std::string& bytes) {
    WriteFile(dir_ / "work" / (prefix + name + ".lua.bytes"), bytes);
  }

  std::filesystem::path oldDir_;
};

}  // namespace testsupport
