#include "upgrade/VersionManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "upgrade/version_fixture.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using testsupport::ReadFile;
using testsupport::WriteFile;

class VersionManagerTest : public testsupport::VersionTest {
 protected:
  // Local and remote manifests as CheckVersion leaves them, without the network.
  void Check(const std::string& local, const std::string& remote) {
    BuiltIn(local);
    VersionManager::SetRemoteVersionInfoJsonStr(remote);
    Run(VersionManager::CheckVersion("http://127.0.0.1:1/unused"));
  }
  void PlaceDownloadedContent() {
    WriteFile(persistent_ / "a.unity3d", "a");
    WriteFile(persistent_ / "lua_scripts.unity3d", "l");
    WriteFile(persistent_ / "keep.txt", "k");
    WriteFile(persistent_ / "sub" / "b.unity3d", "b");
  }
  std::string LocalResVer() { return VersionManager::localVersionInfo()->resVer; }
};

TEST_F(VersionManagerTest, BeforeAnyManifestTheVersionsAreDefaults) {
  EXPECT_EQ(VersionManager::GetResVersion(), "0.0.0");
  EXPECT_EQ(VersionManager::GetAppVersion(), "");
  EXPECT_EQ(VersionManager::localVersionInfo(), nullptr);
  EXPECT_FALSE(VersionManager::IsTooLow());
  EXPECT_FALSE(VersionManager::IsSentientUpgrade());
  EXPECT_FALSE(VersionManager::AssetHasNewVersion("a"));
  EXPECT_EQ(VersionManager::downloadedJsonPath(), persistent_.string() + "/version.json");
}

TEST_F(VersionManagerTest, WithoutADownloadedManifestTheBuiltInOneIsLocal) {
  BuiltIn(Manifest("1.0.3", "[]", "2.1.0"));
  Run(VersionManager::LoadLocalVersionInfo());
  EXPECT_EQ(VersionManager::GetResVersion(), "1.0.3");
  EXPECT_EQ(VersionManager::GetAppVersion(), "2.1.0");
  Downloaded("");
  Run(VersionManager::LoadLocalVersionInfo());
  EXPECT_EQ(LocalResVer(), "1.0.3") << "an empty downloaded file counts as none";
}

struct Install {
  const char* downloaded;
  const char* builtIn;
  const char* local;
  bool replaced;  // the downloaded bundles and version.json are gone
};

class InstalledManifestTest : public VersionManagerTest, public ::testing::WithParamInterface<Install> {};

TEST_P(InstalledManifestTest, DownloadedManifestStaysUnlessTheBuildIsNewer) {
  PlaceDownloadedContent();
  Downloaded(Manifest(GetParam().downloaded));
  BuiltIn(Manifest(GetParam().builtIn));
  Run(VersionManager::LoadLocalVersionInfo());
  EXPECT_EQ(LocalResVer(), GetParam().local);
  bool replaced = GetParam().replaced;
  EXPECT_EQ(fs::exists(persistent_ / "version.json"), !replaced);
  EXPECT_EQ(fs::exists(persistent_ / "a.unity3d"), !replaced);
  EXPECT_EQ(fs::exists(persistent_ / "lua_scripts.unity3d"), !replaced);
  EXPECT_TRUE(fs::exists(persistent_ / "keep.txt"));
  EXPECT_TRUE(fs::exists(persistent_ / "sub" / "b.unity3d")) << "only the top level is cleared";
}

INSTANTIATE_TEST_SUITE_P(Cases, InstalledManifestTest,
                         ::testing::Values(Install{"1.0.2", "1.0.3", "1.0.3", true},
                                           Install{"1.0.3", "1.0.3", "1.0.3", false},
                                           Install{"1.0.10", "1.0.9", "1.0.10", false},
                                           Install{"1.0.3", "1.0", "1.0.3", false}));

TEST_F(VersionManagerTest, BrokenDownloadedManifestReadsAsEmptySoTheBuildReplacesIt) {
  PlaceDownloadedContent();
  Downloaded(R"({"resVer": "1.0.9", "assets": [)");
  BuiltIn(Manifest("1.0.3"));
  Run(VersionManager::LoadLocalVersionInfo());
  EXPECT_EQ(LocalResVer(), "1.0.3");
  EXPECT_FALSE(fs::exists(persistent_ / "version.json"));
  EXPECT_FALSE(fs::exists(persistent_ / "a.unity3d"));
  auto errors = log_.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind(VersionManager::downloadedJsonPath() +
                                " is not a valid version manifest, read as empty: not valid JSON",
                            0),
            0u)
      << errors[0];
}

TEST_F(VersionManagerTest, MissingOrBrokenBuiltInManifest) {
  Run(VersionManager::LoadLocalVersionInfo());
  EXPECT_EQ(VersionManager::localVersionInfo(), nullptr);
  Downloaded(Manifest("1.0.2"));
  Run(VersionManager::LoadLocalVersionInfo());
  EXPECT_EQ(LocalResVer(), "1.0.2") << "without a built-in manifest the downloaded one stays";
  fs::remove(persistent_ / "version.json");
  BuiltIn(R"({"resVer": 3})");
  Run(VersionManager::LoadLocalVersionInfo());
  ASSERT_NE(VersionManager::localVersionInfo(), nullptr);
  EXPECT_EQ(*VersionManager::localVersionInfo(), VersionInfoObj{});
  EXPECT_TRUE(log_.Contains(
      "The built-in version.json is not a valid version manifest, read as empty: \"resVer\" must be a text"));
}

TEST_F(VersionManagerTest, CheckVersionWithoutALocalManifestFails) {
  VersionManager::SetRemoteVersionInfoJsonStr(Manifest("1.0.7"));
  Run(VersionManager::CheckVersion("http://127.0.0.1:1/version.json"));
  EXPECT_TRUE(VersionManager::HasError());
  EXPECT_EQ(log_.Texts(LogLevel::Error), std::vector<std::string>{"No found local version info."});
  EXPECT_EQ(VersionManager::remoteVersionInfo(), nullptr);
}

struct Versions {
  const char* localApp;
  const char* localRes;
  const char* remoteApp;
  const char* remoteRes;
  bool newApp;
  bool newRes;
};

class CheckVersionFlagsTest : public VersionManagerTest, public ::testing::WithParamInterface<Versions> {};

TEST_P(CheckVersionFlagsTest, SetsTheFlagsFromTheRemoteManifestText) {
  auto& v = GetParam();
  Check(Manifest(v.localRes, "[]", v.localApp), Manifest(v.remoteRes, "[]", v.remoteApp));
  EXPECT_FALSE(VersionManager::HasError());
  EXPECT_EQ(VersionManager::HasNewAppVersion(), v.newApp);
  EXPECT_EQ(VersionManager::HasNewResVersion(), v.newRes);
  ASSERT_NE(VersionManager::remoteVersionInfo(), nullptr);
  EXPECT_EQ(VersionManager::remoteVersionInfo()->resVer, v.remoteRes);
  EXPECT_EQ(log_.Texts(LogLevel::Info),
            (std::vector<std::string>{
                std::string("CheckVersion appVer, remote:") + v.remoteApp + ", local:" + v.localApp,
                std::string("CheckVersion resVer, remote:") + v.remoteRes + ", local:" + v.localRes}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckVersionFlagsTest,
    ::testing::Values(Versions{"1.0.0", "1.0.3", "1.0.0", "1.0.7", false, true},
                      Versions{"1.0.0", "1.0.3", "1.1.0", "1.0.3", true, false},
                      Versions{"1.0.0", "1.9.9", "1.0.0", "1.10.0", false, true},
                      Versions{"1.0.0", "1.0.3", "1.0.0", "1.0.2", false, false},
                      // A resVer without three parts keeps the appVer values in its number.
                      Versions{"1.0.0", "1.0.3", "2.0.0", "1.0", true, true},
                      Versions{"1.0.0", "", "1.0.0", "0.0.1", false, false}));

TEST_F(VersionManagerTest, FlagsStaySetOnceSet) {
  Check(Manifest("1.0.3"), Manifest("1.0.7", "[]", "2.0.0"));
  VersionManager::SetRemoteVersionInfoJsonStr(Manifest("1.0.1"));
  Run(VersionManager::CheckVersion("http://127.0.0.1:1/unused"));
  EXPECT_TRUE(VersionManager::HasNewResVersion());
  EXPECT_TRUE(VersionManager::HasNewAppVersion());
  EXPECT_EQ(VersionManager::remoteVersionInfo()->resVer, "1.0.1");
}

TEST_F(VersionManagerTest, BrokenRemoteManifestFailsTheCheckAndIsFetchedAgainNextTime) {
  Check(Manifest("1.0.3"), R"({"resVer": "1.0.7", "assets": [{"crc": "x"}]})");
  EXPECT_TRUE(VersionManager::HasError());
  EXPECT_FALSE(VersionManager::HasNewResVersion());
  EXPECT_EQ(VersionManager::remoteVersionInfo(), nullptr);
  EXPECT_EQ(VersionManager::remoteVersionInfoJsonStr, "");
  EXPECT_EQ(log_.Texts(LogLevel::Error),
            std::vector<std::string>{
                "The version manifest of the remote configuration is not valid: \"assets\"[0]: "
                "\"crc\" must be an integer from 0 to 4294967295"});
}

TEST_F(VersionManagerTest, AnAddressThatIsNotHttpIsAFailedFetch) {
  BuiltIn(Manifest("1.0.3"));
  Run(VersionManager::CheckVersion("Packs/Upgrade/Android/version.json"));
  EXPECT_TRUE(VersionManager::HasError());
  auto info = log_.Texts(LogLevel::Info);
  ASSERT_EQ(info.size(), 2u);
  EXPECT_EQ(info[0], "get remote version info, url:Packs/Upgrade/Android/version.json");
  EXPECT_EQ(info[1].rfind("CheckVersion "), 0u);
  EXPECT_TRUE(info[1].ends_with(" Code: 0")) << info[1];
}

TEST_F(VersionManagerTest, ACheckAfterAFailedFetchReportsItsOwnOutcome) {
  BuiltIn(Manifest("1.0.3"));
  Run(VersionManager::CheckVersion("not-an-address"));
  ASSERT_TRUE(VersionManager::HasError());
  VersionManager::SetRemoteVersionInfoJsonStr(Manifest("1.0.7"));
  Run(VersionManager::CheckVersion("not-an-address"));
  EXPECT_FALSE(VersionManager::HasError());
  EXPECT_TRUE(VersionManager::HasNewResVersion());
}

struct Threshold {
  const char* local;
  const char* remote;  // the lowest or the sentient version
  bool below;
};

class ThresholdTest : public VersionManagerTest, public ::testing::WithParamInterface<Threshold> {
 protected:
  void SetUp() override {
    auto local = std::make_shared<VersionInfoObj>();
    local->resVer = GetParam().local;
    auto remote = std::make_shared<VersionInfoObj>();
    remote->lowestResVer = remote->sentientResVer = GetParam().remote;
    VersionManager::localVersionInfo(local);
    VersionManager::remoteVersionInfo(remote);
  }
};

TEST_P(ThresholdTest, LocalBelowTheRemoteVersion) {
  EXPECT_EQ(VersionManager::IsTooLow(), GetParam().below);
  EXPECT_EQ(log_.Texts(LogLevel::Info),
            std::vector<std::string>{std::string("IsTooLow, local:") + GetParam().local +
                                     ", remote lowest:" + GetParam().remote});
  log_.Clear();
  EXPECT_EQ(VersionManager::IsSentientUpgrade(), GetParam().below);
  EXPECT_TRUE(log_.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ThresholdTest,
                         ::testing::Values(Threshold{"1.0.5", "1.0.5", false},
                                           Threshold{"1.0.4", "1.0.5", true},
                                           Threshold{"1.0.6", "1.0.5", false},
                                           Threshold{"1.9.0", "1.10.0", true},
                                           Threshold{"1.0.4", "", false}));

TEST_F(VersionManagerTest, UpgradePackIsTheFirstRemoteAssetOfItsName) {
  Check(Manifest("1.0.3"), Manifest("1.0.7", R"([{"name": "x.unity3d", "crc": 1, "size": 5},
                              {"name": "1.0.3_1.0.7.zip", "crc": 77, "size": 2048},
                              {"name": "1.0.3_1.0.7.zip", "crc": 88, "size": 1}])"));
  EXPECT_EQ(VersionManager::UpgradePackName(), "1.0.3_1.0.7.zip");
  auto pack = VersionManager::GetUpgradePackInfo();
  ASSERT_TRUE(pack.has_value());
  EXPECT_EQ(*pack, (AssetObj{"1.0.3_1.0.7.zip", 77, 2048}));
  EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
}

TEST_F(VersionManagerTest, MissingUpgradePackIsLoggedAndNone) {
  EXPECT_FALSE(VersionManager::GetUpgradePackInfo().has_value()) << "no manifests at all";
  EXPECT_EQ(log_.Texts(LogLevel::Error),
            std::vector<std::string>{"0.0.0_.zip NOT found in remote configuration."});
  log_.Clear();
  Check(Manifest("1.0.3"), Manifest("1.0.7", R"([{"name": "1.0.2_1.0.7.zip"}])"));
  EXPECT_FALSE(VersionManager::GetUpgradePackInfo().has_value());
  EXPECT_EQ(log_.Texts(LogLevel::Error),
            std::vector<std::string>{"1.0.3_1.0.7.zip NOT found in remote configuration."});
}

TEST_F(VersionManagerTest, SaveNewVersionFileInstallsTheRemoteManifest) {
  Check(Manifest("1.0.3"), Manifest("1.0.7", R"([{"name": "a", "crc": 4294967295, "size": 3}])"));
  Run(VersionManager::GetDifferenceAssets({}));
  ASSERT_NE(VersionManager::NewDiffrenceAssets(), nullptr);
  VersionManager::SaveNewVersionFile();
  EXPECT_EQ(VersionManager::localVersionInfo(), VersionManager::remoteVersionInfo()) << "the same object";
  EXPECT_EQ(VersionManager::NewDiffrenceAssets(), nullptr);
  auto written = ReadFile(persistent_ / "version.json");
  EXPECT_EQ(written, VersionManager::remoteVersionInfo()->ToJsonText());
  EXPECT_NE(written.find("\n    \"resVer\": \"1.0.7\""), std::string::npos) << "indented";
  Run(VersionManager::LoadLocalVersionInfo());
  EXPECT_EQ(*VersionManager::localVersionInfo(), *VersionManager::remoteVersionInfo());
}

TEST_F(VersionManagerTest, SaveNewVersionFileWithoutARemoteManifestKeepsTheInstalledOne) {
  Downloaded(Manifest("1.0.2"));
  VersionManager::SaveNewVersionFile();
  EXPECT_EQ(ReadFile(persistent_ / "version.json"), Manifest("1.0.2"));
  EXPECT_EQ(log_.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(VersionManagerTest, DifferenceListsNewAndChangedAssetsOnePerFrame) {
  Check(Manifest("1.0.3", R"([{"name": "same", "crc": 1, "size": 100},
                              {"name": "dup", "crc": 5, "size": 1},
                              {"name": "dup", "crc": 6, "size": 1},
                              {"name": "changed", "crc": 2, "size": 1}])"),
        Manifest("1.0.7", R"([{"name": "same", "crc": 1, "size": 999},
                              {"name": "changed", "crc": 3, "size": 1048576},
                              {"name": "dup", "crc": 6, "size": 10},
                              {"name": "new", "crc": 0, "size": 1}])"));
  std::vector<std::pair<float, bool>> calls;
  auto handle = host_->StartCoroutine(VersionManager::GetDifferenceAssets(
      [&](float progress, bool done) { calls.emplace_back(progress, done); }));
  auto difference = VersionManager::NewDiffrenceAssets();
  ASSERT_NE(difference, nullptr) << "stored at once";
  EXPECT_EQ(calls, (std::vector<std::pair<float, bool>>{{0.25f, false}})) << "the first asset in the call";
  for (int frame = 1; frame <= 3; ++frame) {
    Frame();
    EXPECT_EQ(calls.size(), static_cast<std::size_t>(frame + 1));
  }
  EXPECT_FALSE(handle.IsDone());
  Frame();
  ASSERT_TRUE(handle.IsDone());
  EXPECT_EQ(calls, (std::vector<std::pair<float, bool>>{
                       {0.25f, false}, {0.5f, false}, {0.75f, false}, {1.0f, false}, {1.0f, true}}));
  EXPECT_EQ(VersionManager::NewDiffrenceAssets(), difference);
  std::vector<std::string> names;
  for (auto& asset : difference->assets) names.push_back(asset.name);
  EXPECT_EQ(names, (std::vector<std::string>{"changed", "dup", "new"}))
      << "same CRC is unchanged whatever the size; a name listed twice locally compares with its first entry";
  EXPECT_EQ(difference->size, "2MB");
  EXPECT_TRUE(VersionManager::AssetHasNewVersion("dup"));
  EXPECT_FALSE(VersionManager::AssetHasNewVersion("same"));
}

TEST_F(VersionManagerTest, DifferenceWithoutBothManifestsIsEmptyAndSilent) {
  BuiltIn(Manifest("1.0.3"));
  Run(VersionManager::LoadLocalVersionInfo());
  bool called = false;
  Run(VersionManager::GetDifferenceAssets([&](float, bool) { called = true; }));
  EXPECT_FALSE(called);
  ASSERT_NE(VersionManager::NewDiffrenceAssets(), nullptr);
  EXPECT_TRUE(VersionManager::NewDiffrenceAssets()->assets.empty());
  EXPECT_EQ(VersionManager::NewDiffrenceAssets()->size, std::nullopt);
}

TEST_F(VersionManagerTest, DifferenceOfEqualManifestsHasNoSizeText) {
  Check(Manifest("1.0.3", R"([{"name": "a", "crc": 1, "size": 5}])"),
        Manifest("1.0.7", R"([{"name": "a", "crc": 1, "size": 5}])"));
  bool completed = false;
  Run(VersionManager::GetDifferenceAssets(
      [&](float progress, bool done) { completed = done && progress == 1; }));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(VersionManager::NewDiffrenceAssets()->assets.empty());
  EXPECT_EQ(VersionManager::NewDiffrenceAssets()->size, std::nullopt);
  EXPECT_EQ(VersionManager::NewDiffrenceAssets()->kb(), 0);
}

}  // namespace
}  // namespace Runtime
