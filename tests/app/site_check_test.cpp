// `cardshell check` on the starter that `cardshell init` writes: the clean site passes, and a site
// with one fault is reported with the faulty file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "content_tools.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using apptest::RunTools;
using nlohmann::json;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Edits a JSON file in place.
template <class Edit>
void EditJson(const fs::path& file, Edit edit) {
  auto document = json::parse(ReadFile(file));
  edit(document);
  WriteFile(file, document.dump(2));
}

class SiteCheckTest : public ::testing::Test {
 protected:
  SiteCheckTest() {
    auto init = RunTools({"init", dir_.path().string(), "--url", "http://127.0.0.1:1"});
    EXPECT_EQ(init.exitCode, 0) << init.err;
  }
  apptest::ToolResult Check() { return RunTools({"check", site_.string(), "--app", app_.string()}); }

  TempDir dir_;
  fs::path app_ = dir_ / "app";
  fs::path site_ = dir_ / "site";
};

TEST_F(SiteCheckTest, TheStarterSitePasses) {
  auto result = Check();
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("no problems found"), std::string::npos) << result.out;
  auto alone = RunTools({"check", site_.string()});
  EXPECT_EQ(alone.exitCode, 0) << "without the app too: " << alone.out;
}

TEST_F(SiteCheckTest, ASiteThatIsNoFolderIsNamedAsGiven) {
  const auto missing = dir_ / "no-site";
  auto result = RunTools({"check", missing.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, missing.string() + ": no such directory\n1 problem in " + missing.string() + "\n");
}

TEST_F(SiteCheckTest, InitWritesTheStarterWithNotesAndRefusesToWriteOverAnother) {
  for (const auto* note : {"app/README.txt", "site/README.txt"}) EXPECT_TRUE(fs::exists(dir_ / note)) << note;
  const auto pack = site_ / "Packs/Upgrade/Android/1.0.0_1.0.1.zip";
  EXPECT_EQ(apptest::CommandOutput("unzip -Z1 " + pack.string()), "lua_scripts.unity3d\nversion.json\n")
      << "what changed since the shipped version, and the new manifest";
  EXPECT_EQ(json::parse(ReadFile(app_ / "resources/appconfig.json"))["configs"][0]["server_list"][0],
            "http://127.0.0.1:1");
  const auto before = ReadFile(site_ / "version");
  auto again = RunTools({"init", dir_.path().string()});
  EXPECT_NE(again.exitCode, 0);
  EXPECT_NE(again.err.find("exists already"), std::string::npos) << again.err;
  EXPECT_EQ(ReadFile(site_ / "version"), before);
}

// The thresholds of the remote manifest, and what the check says the app's boot then does.
struct Thresholds {
  const char* lowest;
  const char* sentient;
  const char* note;
};

class SiteCheckThresholds : public SiteCheckTest, public ::testing::WithParamInterface<Thresholds> {};

TEST_P(SiteCheckThresholds, SayWhatTheAppsBootDoes) {
  const auto& thresholds = GetParam();
  auto set = [&](json& manifest) {
    manifest["lowestResVer"] = thresholds.lowest;
    manifest["sentientResVer"] = thresholds.sentient;
  };
  EditJson(site_ / "Packs/Upgrade/Android/version.json", set);
  EditJson(site_ / "version", [&](json& doc) { set(doc["version"]["android"]); });
  auto result = Check();
  if (std::string(thresholds.lowest) == "1.0.1") {
    EXPECT_NE(result.out.find("version: \"apps\"/\"1\" has no \"store_url\""), std::string::npos)
        << result.out;
    EditJson(site_ / "version",
             [](json& doc) { doc["apps"]["1"]["store_url"] = "https://store.example/app"; });
    result = Check();
  }
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_NE(
      result.out.find("note: Android: the app (resource version 1.0.0) " + std::string(thresholds.note)),
      std::string::npos)
      << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SiteCheckThresholds,
    ::testing::Values(Thresholds{"1.0.0", "1.0.0",
                                 "installs 1.0.0_1.0.1.zip at its next boot, without asking"},
                      Thresholds{"1.0.0", "1.0.1",
                                 "is below sentientResVer 1.0.1: its boot asks the user, then installs "
                                 "1.0.0_1.0.1.zip"},
                      Thresholds{"1.0.1", "1.0.1",
                                 "is below lowestResVer 1.0.1: its boot sends the user to the store page"}));

struct Fault {
  const char* what;
  void (*make)(const fs::path& dir);
  const char* file;  // the file named, relative to the site (app files: relative to DIR)
};

class SiteCheckFault : public SiteCheckTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(SiteCheckFault, IsReportedWithItsFile) {
  const auto& fault = GetParam();
  fault.make(dir_.path());
  auto result = Check();
  EXPECT_NE(result.exitCode, 0) << fault.what << ":\n" << result.out;
  std::string file = fault.file;
  if (file.starts_with("app/")) file = (dir_ / file).string();
  EXPECT_NE(("\n" + result.out).find("\n" + file + ": "), std::string::npos) << fault.what << ":\n"
                                                                             << result.out;
}

const char* const kManifest = "site/Packs/Upgrade/Android/version.json";

INSTANTIATE_TEST_SUITE_P(
    Cases, SiteCheckFault,
    ::testing::Values(
        Fault{"a remote document that is not JSON",
              [](const fs::path& d) { WriteFile(d / "site/version", "{"); }, "version"},
        Fault{"a build entry whose status is not a text",
              [](const fs::path& d) {
                EditJson(d / "site/version", [](json& doc) { doc["apps"]["1"]["1"]["status"] = 1; });
              },
              "version"},
        Fault{"a document without the app's entry",
              [](const fs::path& d) {
                EditJson(d / "site/version", [](json& doc) {
                  doc["apps"] = json::object({{"2", json::object()}});
                });
              },
              "version"},
        Fault{"a document whose manifest is not the one served",
              [](const fs::path& d) {
                EditJson(d / "site/version",
                         [](json& doc) { doc["version"]["android"]["resVer"] = "1.0.2"; });
              },
              "version"},
        Fault{"a served manifest that is not JSON",
              [](const fs::path& d) { WriteFile(d / kManifest, "[1,"); },
              "Packs/Upgrade/Android/version.json"},
        Fault{"a pack whose bytes are not the manifest's",
              [](const fs::path& d) {
                auto pack = d / "site/Packs/Upgrade/Android/1.0.0_1.0.1.zip";
                WriteFile(pack, ReadFile(pack) + "x");
              },
              "Packs/Upgrade/Android/1.0.0_1.0.1.zip"},
        Fault{"a manifest written with the standard CRC",
              [](const fs::path& d) {
                const auto pack = ReadFile(d / "site/Packs/Upgrade/Android/1.0.0_1.0.1.zip");
                const auto standard =
                    crc32(0, reinterpret_cast<const Bytef*>(pack.data()), static_cast<uInt>(pack.size()));
                auto withStandardCrc = [&](json& manifest) {
                  for (auto& asset : manifest["assets"])
                    if (asset["name"] == "1.0.0_1.0.1.zip") asset["crc"] = standard;
                };
                EditJson(d / kManifest, withStandardCrc);
                EditJson(d / "site/version", [&](json& doc) { withStandardCrc(doc["version"]["android"]); });
              },
              "Packs/Upgrade/Android/1.0.0_1.0.1.zip"},
        Fault{"a pack that is missing",
              [](const fs::path& d) { fs::remove(d / "site/Packs/Upgrade/Android/1.0.0_1.0.1.zip"); },
              "Packs/Upgrade/Android/1.0.0_1.0.1.zip"},
        Fault{"a language entry without its bundle name",
              [](const fs::path& d) {
                EditJson(d / "site/Packs/Lang/Android/lang_list.json",
                         [](json& list) { list["langs"]["en"].erase("ab"); });
              },
              "Packs/Lang/Android/lang_list.json"},
        Fault{"a catalogue that is not one",
              [](const fs::path& d) { WriteFile(d / "site/Packs/Lang/Android/en/en.mo", "not a catalogue"); },
              "Packs/Lang/Android/en/en.mo"},
        Fault{"no fallback catalogue",
              [](const fs::path& d) { fs::remove(d / "site/Packs/Lang/default.mo"); },
              "Packs/Lang/default.mo"},
        Fault{"a bundle manifest naming a bundle nobody holds",
              [](const fs::path& d) {
                auto result =
                    RunTools({"bundle", "manifest", "-o", (d / "app/shipped/Android.unity3d").string(),
                              "lua_scripts.unity3d=gone.unity3d"});
                ASSERT_EQ(result.exitCode, 0) << result.err;
              },
              "app/shipped/Android.unity3d"},
        Fault{"a damaged bundle",
              [](const fs::path& d) { WriteFile(d / "app/shipped/lua_scripts.unity3d", "PK not a bundle"); },
              "app/shipped/lua_scripts.unity3d"},
        Fault{"scripts protected with another key than the app's",
              [](const fs::path& d) {
                EditJson(d / "app/resources/build-settings.json",
                         [](json& settings) { settings["script_key"] = std::string(32, 'k'); });
              },
              "Packs/Upgrade/Android/1.0.0_1.0.1.zip"}),
    [](const auto& info) { return apptest::CaseName(info.param.what); });

}  // namespace
