#include "engine/settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "engine/log.h"
#include "support/small_fs.h"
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

// A change that cannot be saved must not stop its caller (the boot applies the remote configuration
// through settings): it is logged and holds for the rest of the run.
TEST(Settings, AChangeThatCannotBeSavedIsLoggedAndKeptInMemory) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "blocker", "a file where the settings folder should be");
  LogCapture log;
  Settings settings(dir / "blocker" / "s.json");
  EXPECT_NO_THROW(settings.SetInt("n", 4));
  EXPECT_NO_THROW(settings.SetString("t", "x"));
  EXPECT_NO_THROW(settings.DeleteKey("t"));
  EXPECT_EQ(settings.GetInt("n"), 4);
  auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_TRUE(
      errors[0].starts_with("Stored settings could not be saved to " + (dir / "blocker/s.json").string()))
      << errors[0];
}

TEST(Settings, OnAFullDiskTheFileKeepsItsLastCompleteContent) {
  auto disk = testsupport::SmallFileSystem::Mount(256 * 1024);
  if (!disk) GTEST_SKIP() << testsupport::SmallFileSystem::kSkipReason;
  Settings settings(*disk / "s.json");
  settings.SetInt("n", 1);
  disk->Fill();
  LogCapture log;
  EXPECT_NO_THROW(settings.SetString("long", std::string(4096, 'x')));
  EXPECT_EQ(settings.GetString("long").size(), 4096u);
  EXPECT_NE(log.Texts(LogLevel::Error).at(0).find("No space left on device"), std::string::npos);
  Settings reread(*disk / "s.json");
  EXPECT_EQ(reread.GetInt("n"), 1);
  EXPECT_FALSE(reread.HasKey("long"));
  for (const auto& entry : std::filesystem::directory_iterator(disk->path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace engine
