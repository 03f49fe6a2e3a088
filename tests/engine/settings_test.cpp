#include "engine/settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "engine/log.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

std::string Probe(const std::string& args) {
  std::string command = std::string(SETTINGS_PROBE) + " " + args;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 256> buffer{};
  while (auto n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
  return out;
}

TEST(Settings, ValuesSurviveARestartOfTheProcess) {
  testsupport::TempDir dir;
  auto root = dir.path().string();
  Probe(root + " set-int __ReportBootUpEvent_SwitchKey__ 0");
  Probe(root + " set-text _KEY_FIRST_LANGUAGE_ 'zh_CN'");
  EXPECT_EQ(Probe(root + " get-int __ReportBootUpEvent_SwitchKey__"), "0");
  EXPECT_EQ(Probe(root + " get-text _KEY_FIRST_LANGUAGE_"), "zh_CN");
  EXPECT_EQ(Probe(root + " has missing"), "no");
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json")) << "kept below the top level";
  EXPECT_TRUE(std::filesystem::exists(dir / ".engine/settings.json"));
}

TEST(Settings, TypedReadsFallBackToTheirDefaults) {
  testsupport::TempDir dir;
  Settings settings(dir / "s.json");
  settings.SetString("k", "text");
  settings.SetFloat("f", 1.5f);
  EXPECT_EQ(settings.GetInt("k", 7), 7) << "a text is no integer";
  EXPECT_EQ(settings.GetInt("absent", 3), 3);
  EXPECT_FLOAT_EQ(settings.GetFloat("f"), 1.5f);
  settings.DeleteKey("k");
  EXPECT_FALSE(settings.HasKey("k"));
  Settings reread(dir / "s.json");
  EXPECT_FALSE(reread.HasKey("k"));
  EXPECT_FLOAT_EQ(reread.GetFloat("f"), 1.5f);
}

TEST(Settings, AnUnreadableFileIsKeptAsideAndTheSettingsStartEmpty) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "s.json", "{ half written");
  LogCapture log;
  Settings settings(dir / "s.json");
  EXPECT_FALSE(settings.HasKey("anything"));
  EXPECT_TRUE(log.Contains("could not be read"));
  EXPECT_EQ(testsupport::ReadFile(dir / "s.json.unreadable"), "{ half written");
  settings.SetInt("n", 1);
  EXPECT_EQ(Settings(dir / "s.json").GetInt("n"), 1);
}

}  // namespace
}  // namespace engine
