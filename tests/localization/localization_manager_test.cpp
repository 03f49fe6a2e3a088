#include "localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "localization/BareFileName.h"
#include "localization/LanguageTable.h"
#include "localization/localization_fixture.h"
#include "localization/mo_fixtures.h"

namespace Runtime {
namespace {

constexpr const char* kThaiPo = R"(msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"

msgid "确定"
msgstr "ตกลง"
)";

class LocalizationManagerTest : public testsupport::LocalizationTest {
 protected:
  // Runs the pack routine for `language` on the host component; nothing here needs the network.
  void Switch(const std::string& language) {
    auto routine = host_->StartCoroutine(manager_.SwitchLanguage(language));
    ASSERT_TRUE(routine.IsDone()) << "no request should have been needed";
  }
  void PlaceCatalogue(const std::string& name, const std::string& po) {
    testsupport::CompilePo(persistent_, name.substr(0, name.size() - 3), po);
  }

  LocalizationManager manager_;
  engine::LogCapture log_;
};

TEST_F(LocalizationManagerTest, FirstLanguageFollowsTheSystemLanguage) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"zh_CN_#Hans", "zh_CN"}, {"zh-Hant-TW", "zh_TW"}, {"zh_TW_#Hant", "zh_TW"},
      {"en_US", "en"},          {"th_TH", "th"},         {"in_ID", "in_ID"},
      {"id", "in_ID"},          {"fr_FR", "en"},         {"", "en"},
  };
  for (const auto& [system, expected] : cases) {
    manager_.SetSystemLanguageSource([system = std::string(system)] { return system; });
    EXPECT_EQ(manager_.CheckFirstLanguage(), expected) << system;
    EXPECT_EQ(manager_.CurrentLanguage(), expected) << system;
  }
  EXPECT_TRUE(log_.Contains("获取手机系统语言:zh-CN-#Hans")) << "logged with its \"_\" turned into \"-\"";
}

TEST_F(LocalizationManagerTest, StartsInTraditionalChineseWithNothingToTranslateWith) {
  EXPECT_EQ(manager_.CurrentLanguage(), "zh_TW");
  EXPECT_FALSE(manager_.HasError());
  EXPECT_EQ(manager_.ErrorMsg(), "");
  EXPECT_EQ(manager_.Get("确定"), "确定");
  EXPECT_EQ(std::string(ToString(Language::in_ID)), "in_ID");
  EXPECT_EQ(static_cast<int>(Language::th), 3);
}

TEST_F(LocalizationManagerTest, APackOnDiskLoadsThenAnnouncesStoresAndTellsLuaInThatOrder) {
  PlaceCatalogue("th.mo", kThaiPo);
  testsupport::WriteFile(persistent_ / "lang_th.unity3d", "bundle");
  manager_.SetLanguageInfo(R"({"th": {"mo": "th.mo", "ab": "lang_th.unity3d"}})");
  std::vector<std::string> seen;
  auto first = manager_.onSwitchLanguage().Add([&](const std::string& language) {
    seen.push_back("first " + language + " stored=" + StoredLanguage() +
                   " lua=" + std::to_string(LuaEvents().size()));
  });
  manager_.onSwitchLanguage().Add([&](const std::string&) { seen.push_back("second"); });
  Switch("th");
  EXPECT_FALSE(manager_.HasError()) << manager_.ErrorMsg();
  EXPECT_EQ(seen, (std::vector<std::string>{"first th stored= lua=0", "second"}));
  EXPECT_EQ(StoredLanguage(), "th");
  EXPECT_EQ(manager_.CurrentLanguage(), "th");
  EXPECT_EQ(LuaEvents(), std::vector<std::string>{"E_Sys_SwitchLanguage|th"});
  EXPECT_EQ(manager_.CurrentLangMoFileName(), "th.mo");
  EXPECT_EQ(manager_.CurrentLangABFileName(), "lang_th.unity3d");
  EXPECT_EQ(manager_.Get("确定"), "ตกลง");
  EXPECT_EQ(manager_.Get("取消"), "取消");
  EXPECT_TRUE(log_.Contains("th.mo lang_th.unity3d th"));

  manager_.onSwitchLanguage().Remove(first);
  seen.clear();
  Switch("th");
  EXPECT_EQ(seen, std::vector<std::string>{"second"}) << "a removed handler is not called";
}

TEST_F(LocalizationManagerTest, ADamagedCatalogueIsTreatedLikeOneThatDidNotLoad) {
  PlaceCatalogue("th.mo", kThaiPo);
  manager_.SetLanguageInfo(R"({"th": {"mo": "th.mo", "ab": ""}, "en": {"mo": "en.mo", "ab": ""}})");
  Switch("th");
  ASSERT_EQ(manager_.Get("确定"), "ตกลง");
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"header line without a colon", testsupport::BuildMo({{"", "Language: en\nbroken\n"}, {"确定", "OK"}})},
      {"repeated original", testsupport::BuildMo({{"确定", "OK"}, {"确定", "Fine"}})},
      {"not a catalogue", "plain text"},
  };
  int switches = 0;
  manager_.onSwitchLanguage().Add([&](const std::string&) { ++switches; });
  for (const auto& [what, bytes] : cases) {
    testsupport::WriteFile(persistent_ / "en.mo", bytes);
    log_.Clear();
    Switch("en");
    auto errors = log_.Texts(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty()) << what;
    EXPECT_EQ(errors.front(), "切换语言失败，文件是: " + (persistent_ / "en.mo").string()) << what;
    EXPECT_FALSE(manager_.moFile()) << what;
    EXPECT_EQ(manager_.Get("确定"), "确定") << what;
    EXPECT_EQ(manager_.CurrentLanguage(), "th") << what;
    EXPECT_EQ(StoredLanguage(), "th") << what;
  }
  EXPECT_EQ(switches, 0);
  EXPECT_EQ(LuaEvents(), std::vector<std::string>{"E_Sys_SwitchLanguage|th"});
}

// An entry whose value nests `depth` arrays.
std::string DeepTable(int depth) {
  return R"({"th": {"mo": )" + std::string(depth, '[') + std::string(depth, ']') + R"(, "ab": ""}})";
}

TEST_F(LocalizationManagerTest, AMalformedTableEndsTheRoutineWithAnErrorThatIsLogged) {
  const std::vector<std::pair<std::string, const char*>> cases = {
      {"{not json", "not JSON"},
      {R"(["th"])", "not a JSON object"},
      {R"({"th": "th.mo"})", "is not an object"},
      {R"({"th": {"ab": ""}})", "has no \"mo\""},
      {R"({"th": {"mo": "th.mo"}})", "has no \"ab\""},
      {R"({"th": {"mo": 7, "ab": ""}})", "\"mo\" is not a string"},
      {R"({"th": {"mo": "th.mo", "ab": null}})", "\"ab\" is not a string"},
      {R"({"th": {"mo": "../th.mo", "ab": ""}})", "not a bare file name"},
      {DeepTable(8000), "not JSON"},
  };
  for (const auto& [table, message] : cases) {
    std::string shown = table.substr(0, 40);
    log_.Clear();
    manager_.SetLanguageInfo(table);
    Switch("th");
    EXPECT_TRUE(manager_.HasError()) << shown;
    EXPECT_NE(manager_.ErrorMsg().find(message), std::string::npos)
        << shown << " gave " << manager_.ErrorMsg();
    EXPECT_EQ(log_.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"切换语言失败，" + manager_.ErrorMsg()})
        << shown;
  }
  EXPECT_FALSE(manager_.moFile());
  EXPECT_NO_THROW(LanguageTable::FromTableText(R"({"en": {"mo": 7}})").Find("th"))
      << "only the entry used is read";
}

TEST_F(LocalizationManagerTest, TableNamesThatAreNotBareFileNamesAreRefused) {
  for (const char* name :
       {"../evil.mo", "..", "a/b.mo", "/etc/evil.mo", "..\\evil.mo", "C:evil.mo", "x..mo", ""}) {
    for (const char* key : {"mo", "ab"}) {
      nlohmann::json table = {{"th", {{"mo", "th.mo"}, {"ab", ""}}}};
      table["th"][key] = name;
      if (std::string(key) == "ab" && std::string(name).empty()) continue;  // no bundle: allowed
      manager_.SetLanguageInfo(table.dump());
      Switch("th");
      EXPECT_TRUE(manager_.HasError()) << key << "=" << name;
      EXPECT_NE(manager_.ErrorMsg().find("not a bare file name"), std::string::npos) << manager_.ErrorMsg();
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "evil.mo"));
  EXPECT_EQ(manager_.CurrentLangMoFileName(), "") << "nothing was taken from a refused entry";
}

TEST_F(LocalizationManagerTest, TableNamesOfTheRuntimesOwnFilesAreRefused) {
  for (const char* name : {"Temp", "unzipTemp", ".engine", "version.json", "temp", "VERSION.JSON"}) {
    for (const char* key : {"mo", "ab"}) {
      nlohmann::json table = {{"th", {{"mo", "th.mo"}, {"ab", ""}}}};
      table["th"][key] = name;
      manager_.SetLanguageInfo(table.dump());
      Switch("th");
      EXPECT_TRUE(manager_.HasError()) << key << "=" << name;
      EXPECT_NE(manager_.ErrorMsg().find("keeps for its own files: " + std::string(name)), std::string::npos)
          << manager_.ErrorMsg();
    }
  }
  EXPECT_EQ(manager_.CurrentLangMoFileName(), "");
  for (const char* name : {"Temp.mo", "version.json.mo", "engine", "Temps"})
    EXPECT_TRUE(IsBareFileName(name)) << name;
}

TEST_F(LocalizationManagerTest, ErrorsAreClearedAtTheStartOfEachPackRoutine) {
  manager_.SetLanguageInfo("{");
  Switch("th");
  ASSERT_TRUE(manager_.HasError());
  PlaceCatalogue("th.mo", kThaiPo);
  manager_.SetLanguageInfo(R"({"th": {"mo": "th.mo", "ab": ""}})");
  Switch("th");
  EXPECT_FALSE(manager_.HasError());
  EXPECT_EQ(manager_.ErrorMsg(), "");
}

}  // namespace
}  // namespace Runtime
