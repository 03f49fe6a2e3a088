// `cardshell remote` writes the remote configuration document from its parts, and the boot's own
// reader finds in it what was given.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "content_tools.h"
#include "support/temp_dir.h"
#include "upgrade/RemoteConfigShape.h"
#include "upgrade/RemoteConfigValues.h"

namespace {
namespace fs = std::filesystem;
using apptest::RunTools;
using nlohmann::json;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Gives each test its own folder holding a valid language list and a valid manifest. The document
// itself is not created here, so a test that does not write doc_ starts with no file and the
// command has to make it, "site" folder included.
class RemoteCommandTest : public ::testing::Test {
 protected:
  RemoteCommandTest() {
    WriteFile(langs_, R"({"langs": {"en": {"mo": "en.mo", "ab": ""}}})");
    WriteFile(manifest_, R"({"appVer": "1.0.0", "resVer": "1.0.1", "lowestResVer": "1.0.0",
                            "sentientResVer": "1.0.0", "assets": [{"name": "1.0.0_1.0.1.zip", "crc": 7, "size": 9}]})");
  }
  // Puts the subcommand and the document path in front of the given options. The list is taken by
  // value, so the insertion leaves the caller's copy alone.
  apptest::ToolResult Remote(std::vector<std::string> args) {
    args.insert(args.begin(), {"remote", doc_.string()});
    return RunTools(args);
  }
  json Document() { return json::parse(ReadFile(doc_)); }

  // Must stay the first member: the paths below are built from it, and members are initialised in
  // the order they are declared.
  TempDir dir_;
  fs::path doc_ = dir_ / "site/version";
  fs::path langs_ = dir_ / "lang_list.json";
  fs::path manifest_ = dir_ / "manifest.json";
};

TEST_F(RemoteCommandTest, WritesEachPartWhereTheBootReadsIt) {
  auto result = Remote({"--appid",           "1001",       "--build",          "3",
                        "--status",          "production", "--store_url",      "https://store/x",
                        "--is_open_upgrade", "true",       "--is_open_report", "false",
                        "--res_url",         "http://res", "--res_url_backup", "http://backup",
                        "--login_hosts",     "a.example",  "b.example",        "--langs",
                        langs_.string(),     "--version",  manifest_.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto document = Document();
  // No --platform was given, yet the manifest is looked up under "android", so that is the name
  // the command falls back to.
  ASSERT_EQ(Runtime::RemoteConfigProblem(document, "1001", 3, "android"), "");
  // Build 5 finds the entry of build 3, as the boot's fallback does.
  const auto values = Runtime::ReadRemoteValues(document, "1001", 5, "android");
  EXPECT_EQ(values.app, Runtime::RemoteValues::AppOutcome::Build);
  EXPECT_EQ(values.storeUrl, "https://store/x");
  EXPECT_EQ(values.status, "production");
  EXPECT_EQ(values.isOpenUpgrade, true);
  EXPECT_FALSE(values.isOpenReport);
  EXPECT_FALSE(values.isOpenSdk.has_value()) << "a part not given is not written";
  ASSERT_TRUE(values.servers.has_value());
  EXPECT_EQ(values.servers->resUrl, "http://res");
  EXPECT_EQ(values.servers->resUrlBackup, "http://backup");
  EXPECT_EQ(values.servers->loginHosts, (std::vector<std::string>{"a.example", "b.example"}));
  // The file's outer "langs" wrapper is gone: the boot gets the object inside it. Both sides are
  // parsed, so spacing and member order do not matter.
  EXPECT_EQ(json::parse(*values.languageInfo), json::parse(R"({"en": {"mo": "en.mo", "ab": ""}})"));
  EXPECT_EQ(json::parse(*values.versionInfo), json::parse(ReadFile(manifest_)));
}

TEST_F(RemoteCommandTest, AnUpdateChangesOnlyThePartsGivenAndKeepsTheRest) {
  WriteFile(doc_, R"({"note": "kept", "apps": {"1001": {"1": {"status": "production", "is_open_sdk": true}}},
                      "servers": {"production": {"res_url": "http://old"}}})");
  // No --status is needed here, because the stored entry of build 1 already has one; the new
  // server address lands under that same "production".
  auto result = Remote({"--appid", "1001", "--build", "1", "--is_open_upgrade", "false", "--res_url",
                        "http://new", "--platform", "iOS", "--version", manifest_.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  auto document = Document();
  EXPECT_EQ(document["note"], "kept");
  // Comparing the whole entry shows both that the old members survived and that nothing else was
  // added.
  EXPECT_EQ(document["apps"]["1001"]["1"],
            json::parse(R"({"status": "production", "is_open_sdk": true, "is_open_upgrade": false})"));
  EXPECT_EQ(document["servers"]["production"]["res_url"], "http://new");
  EXPECT_TRUE(document["version"].contains("ios")) << "keyed by the lower-case platform name";
  EXPECT_EQ(ReadFile(doc_).substr(0, 2), "{\n") << "indented";
}

struct BadParts {
  const char* what;
  std::vector<std::string> args;
  // Looked for as a part of the error output, so the wording around it may change freely.
  const char* message;
  // What the document holds before the command runs. The last two cases replace this default,
  // since there the document itself is at fault.
  const char* document = R"({"apps": {}})";
};

class RemoteCommandBadParts : public RemoteCommandTest, public ::testing::WithParamInterface<BadParts> {};

TEST_P(RemoteCommandBadParts, AreRefusedAndTheDocumentStaysAsItWas) {
  const auto& bad = GetParam();
  WriteFile(doc_, bad.document);
  // One file serves two cases: its language entry lacks "ab", and it has none of a manifest's
  // members.
  WriteFile(dir_ / "broken.json", R"({"langs": {"en": {"mo": "en.mo"}}})");
  std::vector<std::string> args;
  // The case table is built before any fixture exists, so it cannot know the temporary folder; the
  // word BROKEN stands in its place until here.
  for (const auto& arg : bad.args) args.push_back(arg == "BROKEN" ? (dir_ / "broken.json").string() : arg);
  auto result = Remote(args);
  EXPECT_NE(result.exitCode, 0) << bad.what;
  EXPECT_NE(result.err.find(bad.message), std::string::npos) << bad.what << ": " << result.err;
  // Compared as text, not as JSON, so even a rewrite with other spacing would fail, and the case
  // whose document cannot be parsed is covered too.
  EXPECT_EQ(ReadFile(doc_), bad.document) << bad.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteCommandBadParts,
    ::testing::Values(
        BadParts{"a switch that is not true or false",
                 {"--appid", "1", "--build", "1", "--is_open_upgrade", "yes"},
                 "true"},
        BadParts{"a build entry's part without the build",
                 {"--appid", "1", "--status", "production"},
                 "need --build"},
        BadParts{"an app entry's part without the app", {"--store_url", "https://store"}, "need --appid"},
        BadParts{"a language entry without \"ab\"", {"--langs", "BROKEN"}, "broken.json"},
        BadParts{"a manifest that is not one", {"--version", "BROKEN"}, "broken.json"},
        BadParts{"a build entry without its status",
                 {"--appid", "1", "--build", "1", "--is_open_sdk", "true"},
                 "has no text \"status\""},
        BadParts{"a document that is not JSON", {"--res_url", "http://x"}, "not JSON", "{\"apps\": "},
        BadParts{"a member in the way that is not an object",
                 {"--res_url", "http://x"},
                 "\"servers\" is not an object",
                 R"({"servers": []})"}));

}  // namespace
