// Language packs fetched from a real HTTP server (nginx on loopback).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "engine/log.h"
#include "localization/LocalizationManager.h"
#include "localization/localization_fixture.h"
#include "localization/mo_fixtures.h"
#include "support/network_frames.h"
#include "support/nginx.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;

std::string Po(const std::string& translation) {
  return "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\nmsgid \"确定\"\nmsgstr \"" +
         translation + "\"\n";
}

class LanguagePackTest : public testsupport::LocalizationTest {
 protected:
  LanguagePackTest() {
    fs::create_directories(platformRoot_ / "th");
    fs::create_directories(platformRoot_ / "en");
    testsupport::CompilePo(platformRoot_ / "th", "th", Po("ตกลง"));
    testsupport::WriteFile(platformRoot_ / "th" / "lang_th.unity3d", "thai bundle");
    testsupport::CompilePo(platformRoot_ / "en", "en", Po("OK"));
    testsupport::CompilePo(langRoot_, "default", Po("Default OK"));
    testsupport::WriteFile(platformRoot_ / "lang_list.json", std::string(R"({"langs": )") + kTable + "}");
    SetUpgradeUrl(nginx_.Url("/cdn"));
  }

  void Switch(const std::string& language) {
    auto routine = host_->StartCoroutine(manager_.SwitchLanguage(language));
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return routine.IsDone(); }));
  }

  // The paths the server was asked for, in order.
  std::vector<std::string> Requests() const {
    std::vector<std::string> paths;
    std::istringstream log(nginx_.AccessLog());
    for (std::string line; std::getline(log, line);) {
      auto start = line.find("\"GET ");
      if (start == std::string::npos) continue;
      start += 5;
      paths.push_back(line.substr(start, line.find(' ', start) - start));
    }
    return paths;
  }

  static constexpr const char* kTable =
      R"({"th": {"mo": "th.mo", "ab": "lang_th.unity3d"}, "en": {"mo": "en.mo", "ab": ""}})";
  testsupport::TempDir server_;
  fs::path langRoot_ = server_ / "cdn/Packs/Lang";
  fs::path platformRoot_ = langRoot_ / "Android";
  testsupport::Nginx nginx_{server_.path()};
  LocalizationManager manager_;
  engine::LogCapture log_;
};

TEST_F(LanguagePackTest, ATableInTheInfoTextMakesNoListRequestAndMissingFilesAreFetched) {
  manager_.SetLanguageInfo(kTable);
  Switch("th");
  EXPECT_FALSE(manager_.HasError()) << manager_.ErrorMsg();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"/cdn/Packs/Lang/Android/th/th.mo",
                                                  "/cdn/Packs/Lang/Android/th/lang_th.unity3d"}));
  EXPECT_EQ(testsupport::ReadFile(persistent_ / "lang_th.unity3d"), "thai bundle");
  EXPECT_EQ(manager_.Get("确定"), "ตกลง");
  EXPECT_EQ(StoredLanguage(), "th");
  EXPECT_TRUE(log_.Contains("download language AB lang_th.unity3d"));
  EXPECT_TRUE(log_.Contains("保存th.mo"));
}

TEST_F(LanguagePackTest, FilesAlreadyInThePersistentRootAreNotDownloaded) {
  testsupport::CompilePo(persistent_, "th", Po("local copy"));
  testsupport::WriteFile(persistent_ / "lang_th.unity3d", "local bundle");
  manager_.SetLanguageInfo(kTable);
  Switch("th");
  EXPECT_FALSE(manager_.HasError()) << manager_.ErrorMsg();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(manager_.Get("确定"), "local copy");
  EXPECT_EQ(manager_.CurrentLangABFileName(), "lang_th.unity3d");
}

TEST_F(LanguagePackTest, AnEmptyBundleNameDownloadsOnlyTheCatalogue) {
  manager_.SetLanguageInfo(kTable);
  Switch("th");
  ASSERT_EQ(manager_.CurrentLangABFileName(), "lang_th.unity3d");
  Switch("en");
  EXPECT_FALSE(manager_.HasError()) << manager_.ErrorMsg();
  EXPECT_EQ(Requests().size(), 3u);
  EXPECT_EQ(Requests().back(), "/cdn/Packs/Lang/Android/en/en.mo");
  EXPECT_EQ(manager_.CurrentLangABFileName(), "");
  EXPECT_EQ(manager_.CurrentLangMoFileName(), "en.mo");
  EXPECT_EQ(manager_.Get("确定"), "OK");
}

TEST_F(LanguagePackTest, WithoutATableTheListIsFetchedFirst) {
  Switch("en");
  EXPECT_FALSE(manager_.HasError()) << manager_.ErrorMsg();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"/cdn/Packs/Lang/Android/lang_list.json",
                                                  "/cdn/Packs/Lang/Android/en/en.mo"}));
  EXPECT_TRUE(log_.Contains("req lang_list, url:" + nginx_.Url("/cdn/Packs/Lang/Android/lang_list.json")));
  EXPECT_EQ(manager_.Get("确定"), "OK");
}

TEST_F(LanguagePackTest, ALanguageNotInTheTableLoadsAFreshDefaultCatalogueAndIsStored) {
  testsupport::CompilePo(persistent_, "default", Po("stale default"));
  manager_.SetLanguageInfo(kTable);
  Switch("fr");
  EXPECT_FALSE(manager_.HasError()) << manager_.ErrorMsg();
  EXPECT_EQ(Requests(), std::vector<std::string>{"/cdn/Packs/Lang/default.mo"}) << "fetched although present";
  EXPECT_EQ(manager_.CurrentLangMoFileName(), "default.mo");
  EXPECT_EQ(manager_.Get("确定"), "Default OK");
  EXPECT_EQ(StoredLanguage(), "fr");
  EXPECT_EQ(manager_.CurrentLanguage(), "fr");
  EXPECT_EQ(LuaEvents(), std::vector<std::string>{"E_Sys_SwitchLanguage|fr"});
  EXPECT_TRUE(log_.Contains("not contain lang: fr"));
}

TEST_F(LanguagePackTest, AFailedListDownloadEndsWithAnErrorAndNothingLoaded) {
  fs::remove(platformRoot_ / "lang_list.json");
  Switch("th");
  EXPECT_TRUE(manager_.HasError());
  EXPECT_NE(manager_.ErrorMsg().find("404"), std::string::npos) << manager_.ErrorMsg();
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_FALSE(manager_.moFile());
  EXPECT_EQ(StoredLanguage(), "");
  EXPECT_TRUE(log_.Contains("req lang_list error. " + manager_.ErrorMsg() + " code 404"));

  SetUpgradeUrl("http://127.0.0.1:" + std::to_string(nginx_.port()) + "0/cdn");  // nothing listens there
  Switch("th");
  EXPECT_TRUE(manager_.HasError());
  EXPECT_FALSE(manager_.ErrorMsg().empty());
}

TEST_F(LanguagePackTest, AListThatIsNotATableEndsWithAnErrorThatIsLogged) {
  std::string deep =
      R"({"langs": {"th": {"mo": "th.mo", "ab": )" + std::string(8000, '[') + std::string(8000, ']') + "}}}";
  for (const std::string& body :
       {std::string("<html>oops</html>"), std::string(R"({"langs": []})"), std::string(R"({"other": {}})"),
        std::string(R"({"langs": {"th": {"mo": 1}}})"),
        std::string(R"({"langs": {"th": {"mo": "Temp", "ab": ""}}})"), deep}) {
    std::string shown = body.substr(0, 40);
    testsupport::WriteFile(platformRoot_ / "lang_list.json", body);
    log_.Clear();
    Switch("th");
    EXPECT_TRUE(manager_.HasError()) << shown;
    EXPECT_FALSE(manager_.ErrorMsg().empty()) << shown;
    EXPECT_EQ(log_.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"切换语言失败，" + manager_.ErrorMsg()})
        << shown;
  }
  EXPECT_FALSE(manager_.moFile());
}

TEST_F(LanguagePackTest, AFailedFileDownloadSetsTheErrorButTheRoutineGoesOn) {
  fs::remove(platformRoot_ / "th" / "th.mo");
  manager_.SetLanguageInfo(kTable);
  Switch("th");
  EXPECT_TRUE(manager_.HasError());
  EXPECT_NE(manager_.ErrorMsg().find("404"), std::string::npos) << manager_.ErrorMsg();
  EXPECT_EQ(Requests().size(), 2u) << "the bundle is still fetched";
  EXPECT_TRUE(fs::exists(persistent_ / "lang_th.unity3d"));
  EXPECT_TRUE(log_.Contains("DownloadLanguagePack downloader error. " + manager_.ErrorMsg() + " code 404"));
  EXPECT_TRUE(log_.Contains("切换语言失败，文件是: " + (persistent_ / "th.mo").string()));
  EXPECT_FALSE(manager_.moFile());
}

TEST_F(LanguagePackTest, NamesThatWouldLeaveThePersistentRootAreNeverRequestedOrWritten) {
  testsupport::CompilePo(server_.path(), "evil", Po("evil"));
  testsupport::CompilePo(langRoot_, "evil", Po("evil"));
  for (const char* table :
       {R"({"th": {"mo": "../../evil.mo", "ab": ""}})", R"({"th": {"mo": "th.mo", "ab": "../evil.mo"}})"}) {
    manager_.SetLanguageInfo(table);
    Switch("th");
    EXPECT_TRUE(manager_.HasError()) << table;
  }
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(fs::exists(dir_ / "evil.mo"));
  EXPECT_FALSE(fs::exists(persistent_ / "th.mo"));

  // A download address of the scripts' own whose last segment is not a file name is not saved.
  auto routine = host_->StartCoroutine(manager_.DownloadFile(nginx_.Url("/cdn/Packs/Lang/Android/th/..")));
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return routine.IsDone(); }));
  EXPECT_TRUE(manager_.HasError());
}

TEST_F(LanguagePackTest, NamesOfTheRuntimesOwnFilesAreNeverRequestedOrWritten) {
  for (const char* name : {"Temp", "version.json", "unzipTemp", ".engine"})
    testsupport::WriteFile(platformRoot_ / "th" / name, testsupport::BuildMo({{"确定", "clash"}}));
  fs::create_directories(persistent_ / ".engine");
  testsupport::WriteFile(persistent_ / ".engine" / "settings.json", "{}");
  for (const char* table :
       {R"({"th": {"mo": "Temp", "ab": ""}})", R"({"th": {"mo": "version.json", "ab": ""}})",
        R"({"th": {"mo": "th.mo", "ab": "unzipTemp"}})", R"({"th": {"mo": ".engine", "ab": ""}})"}) {
    manager_.SetLanguageInfo(table);
    Switch("th");
    EXPECT_TRUE(manager_.HasError()) << table;
  }
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(fs::exists(persistent_ / "Temp")) << "the staging folder can still be made";
  EXPECT_FALSE(fs::exists(persistent_ / "version.json")) << "no catalogue stands in for the manifest";
  EXPECT_FALSE(fs::exists(persistent_ / "unzipTemp"));
  EXPECT_EQ(testsupport::ReadFile(persistent_ / ".engine" / "settings.json"), "{}");

  // Nor when the address of the scripts' own ends in one of them.
  log_.Clear();
  auto routine = host_->StartCoroutine(manager_.DownloadFile(nginx_.Url("/cdn/Packs/Lang/Android/th/Temp")));
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return routine.IsDone(); }));
  EXPECT_TRUE(manager_.HasError());
  EXPECT_TRUE(log_.Contains("切换语言失败，" + manager_.ErrorMsg()));
  EXPECT_FALSE(fs::exists(persistent_ / "Temp"));
}

}  // namespace
}  // namespace Runtime
