#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "app/demo_content.h"
#include "content_tools.h"
#include "download/Crc.h"
#include "engine/asset_bundle_manifest.h"
#include "engine/bundle_content.h"
#include "engine/dependency_table.h"
#include "localization/MoFile.h"
#include "support/temp_dir.h"
#include "upgrade/VersionInfoObj.h"

namespace {
namespace fs = std::filesystem;
using testsupport::ReadFile;

const fs::path kContent = CARDSHELL_DEMO_CONTENT_DIR;
const fs::path kServer = kContent / "server";
const fs::path kUpgrade = kServer / "Packs/Upgrade" / CARDSHELL_DEMO_PLATFORM;
const fs::path kLang = kServer / "Packs/Lang";

Runtime::VersionInfoObj Manifest(const fs::path& path) {
  return Runtime::VersionInfoObj::Parse(ReadFile(path));
}

std::map<std::string, std::uint32_t> Crcs(const Runtime::VersionInfoObj& manifest) {
  std::map<std::string, std::uint32_t> crcs;
  for (const auto& asset : manifest.assets) crcs[asset.name] = asset.crc;
  return crcs;
}

// A file of the next version, as the upgrade pack carries it.
std::string Packed(const std::string& name) {
  auto pack = kUpgrade / Manifest(kUpgrade / "version.json").assets.back().name;
  return apptest::CommandOutput("unzip -p " + pack.string() + " " + name);
}

// Each asset's path with its kind's name.
using Kinds = std::map<std::string, std::string>;
Kinds Assets(const std::string& bundle) {
  Kinds assets;
  auto content = engine::BundleContent::Read(bundle, "bundle");
  for (const auto& [path, entry] : content.entries()) assets[path] = engine::AssetKindName(entry.kind);
  return assets;
}

engine::DependencyTable Dependencies(const std::string& manifestBundle) {
  auto content = engine::BundleContent::Read(manifestBundle, "manifest");
  auto entry = content.entries().find(engine::AssetBundleManifest::kAssetName);
  if (entry == content.entries().end()) return {{"no manifest", {}}};
  return engine::ParseDependencyTable(*entry->second.bytes);
}

TEST(DemoContent, TheRemoteManifestOffersTheNextVersionWithThePacksRealCrc) {
  auto local = Manifest(kContent / "app/resources/version.json");
  auto remote = Manifest(kUpgrade / "version.json");
  EXPECT_EQ(local.resVer, "1.0.0");
  EXPECT_EQ(remote.resVer, "1.0.1");

  auto packName = local.resVer + "_" + remote.resVer + ".zip";
  auto pack = kUpgrade / packName;
  ASSERT_FALSE(remote.assets.empty());
  const auto& entry = remote.assets.back();
  EXPECT_EQ(entry.name, packName);
  EXPECT_EQ(entry.crc, Runtime::Crc::Crc32FromFile(pack.string()));
  EXPECT_EQ(entry.size, static_cast<std::int64_t>(fs::file_size(pack)));

  auto packed =
      Runtime::VersionInfoObj::Parse(apptest::CommandOutput("unzip -p " + pack.string() + " version.json"));
  EXPECT_EQ(packed.resVer, "1.0.1");
  EXPECT_EQ(packed.assets.size() + 1, remote.assets.size())
      << "the remote manifest lists the files and the pack";
}

// The app ships the common and proto bundles and a manifest naming them; the update keeps those
// bundles as they are and brings the login bundle, which depends on the common one, with a new
// manifest.
TEST(DemoContent, TheUpdateBringsTheLoginBundleThatDependsOnTheShippedCommonBundle) {
  const auto shipped = kContent / "app/shipped";
  EXPECT_EQ(Dependencies(ReadFile(shipped / "Android.unity3d")),
            (engine::DependencyTable{{"common_prefabs.unity3d", {}}, {"proto.unity3d", {}}}));
  EXPECT_EQ(Dependencies(Packed("Android.unity3d")),
            (engine::DependencyTable{{"common_prefabs.unity3d", {}},
                                     {"login_res.unity3d", {"common_prefabs.unity3d"}},
                                     {"proto.unity3d", {}}}));
  EXPECT_EQ(Assets(ReadFile(shipped / "common_prefabs.unity3d")),
            (Kinds{{"fx_ring.png", "engine.Texture2D"}, {"fx_zazedad.json", "engine.TemplateAsset"}}));
  EXPECT_EQ(Packed("common_prefabs.unity3d"), ReadFile(shipped / "common_prefabs.unity3d"));
  EXPECT_EQ(Assets(Packed("login_res.unity3d")), (Kinds{{"LobbyRooms.json", "engine.TemplateAsset"},
                                                        {"LobbyScores.json", "engine.TemplateAsset"},
                                                        {"LobbyTabs.json", "engine.TemplateAsset"},
                                                        {"LoginPanel.json", "engine.TemplateAsset"},
                                                        {"RoomCell.lua.bytes", "engine.TextAsset"},
                                                        {"login_tips.txt", "engine.TextAsset"}}));
  EXPECT_EQ(Assets(ReadFile(shipped / "proto.unity3d")),
            (Kinds{{"Assets/Proto/table.proto.bytes", "engine.TextAsset"}}));
  EXPECT_EQ(Packed("proto.unity3d"), ReadFile(shipped / "proto.unity3d"));

  auto local = Crcs(Manifest(kContent / "app/resources/version.json"));
  auto remote = Crcs(Manifest(kUpgrade / "version.json"));
  EXPECT_EQ(local.at("common_prefabs.unity3d"), remote.at("common_prefabs.unity3d"));
  EXPECT_NE(local.at("Android.unity3d"), remote.at("Android.unity3d"));
  EXPECT_FALSE(local.contains("login_res.unity3d"));
  EXPECT_TRUE(remote.contains("login_res.unity3d"));
}

TEST(DemoContent, TheRemoteDocumentCarriesTheManifestAndTheLanguageTable) {
  auto document = nlohmann::json::parse(ReadFile(kServer / "version"));
  EXPECT_EQ(document["apps"]["1001"]["1"]["status"], "production");
  EXPECT_EQ(document["apps"]["1001"]["1"]["is_open_upgrade"], true);
  EXPECT_EQ(document["servers"]["production"]["res_url"], "@CONTENT_URL@");
  EXPECT_EQ(Runtime::VersionInfoObj::FromJson(document["version"]["android"]),
            Manifest(kUpgrade / "version.json"));
  auto list = nlohmann::json::parse(ReadFile(kLang / CARDSHELL_DEMO_PLATFORM / "lang_list.json"));
  EXPECT_EQ(document["langs"]["android"], list["langs"]);
}

TEST(DemoContent, EveryListedCatalogueIsARealMoFileAndTheFallbackIsEnglish) {
  auto list = nlohmann::json::parse(ReadFile(kLang / CARDSHELL_DEMO_PLATFORM / "lang_list.json"));
  for (const auto& [code, entry] : list["langs"].items()) {
    auto path = kLang / CARDSHELL_DEMO_PLATFORM / code / entry["mo"].get<std::string>();
    EXPECT_NE(Runtime::MoFile::Load(path.string()), nullptr) << path;
  }
  auto fallback = Runtime::MoFile::Load((kLang / "default.mo").string());
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->Query("确定"), "OK");
}

TEST(DemoContent, TheExecutableEmbedsExactlyTheGeneratedTree) {
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    auto name = fs::relative(entry.path(), kContent).string();
    auto embedded = app::DemoContentFiles().find(name);
    ASSERT_NE(embedded, app::DemoContentFiles().end()) << name;
    EXPECT_EQ(std::string(embedded->second.data(), embedded->second.size() - 1), ReadFile(entry.path()))
        << name;
  }
  EXPECT_EQ(app::DemoContentFiles().size(), files);
}

TEST(DemoContent, WrittenOutItNamesTheGivenServerWhereverTheTextsDo) {
  testsupport::TempDir dir;
  const std::string url = "http://127.0.0.1:4321";
  app::WriteDemoContent(dir.path(), url);

  auto config = nlohmann::json::parse(ReadFile(dir / "app/resources/appconfig.json"))["configs"][0];
  EXPECT_EQ(config["server_list"], nlohmann::json::array({url}));
  EXPECT_EQ(config["upgrade_url_list"], nlohmann::json::array({url}));
  auto document = nlohmann::json::parse(ReadFile(dir / "server/version"));
  EXPECT_EQ(document["servers"]["production"]["res_url"], url);
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    if (!entry.is_regular_file()) continue;
    auto name = fs::relative(entry.path(), dir.path()).string();
    EXPECT_EQ(ReadFile(entry.path()).find("@CONTENT_URL@"), std::string::npos) << name;
    if (name.ends_with(".zip") || name.ends_with(".mo")) {
      EXPECT_EQ(ReadFile(entry.path()), ReadFile(kContent / name)) << name;
    }
  }
}

}  // namespace
