/*
 * Checks that ProtoUtils returns the same schema text from both sources: the project folder in
 * mode 1 and the loaded proto bundle in mode 2. Each source holds one encrypted and one plain
 * file, and both must read back as kSchema. The fixture writes the key settings and moves to a
 * temporary working directory before a test picks its mode.
 */
#include "resources/ProtoUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bundle_fixture.h"
#include "engine/bundle_writer.h"
#include "lua/host/AesHelper.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;

// The same key and vector go into the settings file and into Protected; if the two places differ,
// decryption no longer yields the schema.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kIv = "fedcba9876543210";
const std::string kSchema = "syntax = \"proto3\"; message Login { string name = 1; }";

class ProtoUtilsTest : public testbundles::BundleTest {
 protected:
  ProtoUtilsTest() {
    testsupport::WriteFile(resources_ / "build-settings.json", std::string(R"({"script_key": ")") + kKey +
                                                                   R"(", "script_iv": ")" + kIv + R"("})");
    fs::current_path(dir_.path());  // the local mode reads below the working directory
  }
  // Restores the directory so that later tests do not run inside this fixture's folder.
  ~ProtoUtilsTest() override { fs::current_path(workingDir_); }

  static void Mode(int resLoadMode) {
    // Index 0 selects the only entry of configs, which carries the requested mode.
    AppConfiguration::Instance().LoadFromText(R"({"select": 0, "configs": [{"name": "t", "res_load_mode": )" +
                                              std::to_string(resLoadMode) + "}]}");
  }
  static std::string Protected(const std::string& text) {
    // The two leading bytes set encrypted files apart from plain ones and are not part of the
    // cipher text.
    return "\x12\xA2" + Encrypt::AesHelper::Encrypt(text, kKey, kIv);
  }
  void ShipProtoBundle() {
    engine::BundleWriter writer("proto.unity3d");
    writer.Add("login.proto", engine::AssetKind::Text, Protected(kSchema));
    writer.Add("plain.proto", engine::AssetKind::Text, kSchema);
    testsupport::WriteFile(shipped_ / "proto.unity3d", writer.Write());
  }

  // This initializer runs before the constructor body changes the directory, so it records the
  // original one.
  fs::path workingDir_ = fs::current_path();
};

TEST_F(ProtoUtilsTest, TheLocalModeReadsTheProjectFolder) {
  Mode(1);
  testsupport::WriteFile(dir_ / "Assets/Proto/login.proto", Protected(kSchema));
  testsupport::WriteFile(dir_ / "Assets/Proto/plain.proto", kSchema);
  EXPECT_EQ(ProtoUtils::LoadProtoFile("login.proto"), kSchema);
  EXPECT_EQ(ProtoUtils::LoadProtoFile("plain.proto"), kSchema);
  // The modes differ on a missing file: an empty string here, an exception in the bundle mode.
  EXPECT_EQ(ProtoUtils::LoadProtoFile("missing.proto"), "");
}

TEST_F(ProtoUtilsTest, TheBundleModeReadsTheLoadedProtoBundle) {
  Mode(2);
  ShipProtoBundle();
  // Reading does not start a load; the proto bundle has to be requested and complete beforehand.
  EXPECT_THROW(ProtoUtils::LoadProtoFile("login.proto"), std::runtime_error) << "not loaded yet";
  auto proto = AssetBundleManager::LoadAssetBundle(ResType::ProtoRes);
  ASSERT_TRUE(Completes(*proto));
  EXPECT_EQ(ProtoUtils::LoadProtoFile("login.proto"), kSchema);
  EXPECT_EQ(ProtoUtils::LoadProtoFile("plain.proto"), kSchema);
  EXPECT_THROW(ProtoUtils::LoadProtoFile("missing.proto"), std::runtime_error);
}

}  // namespace
}  // namespace Runtime
