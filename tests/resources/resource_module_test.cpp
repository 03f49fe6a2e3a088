/*
 * Checks how ResourceModule builds paths and reads, saves and deletes files, using the fixture's
 * two real folders, one for downloaded files and one for shipped ones. A flag in the process-wide
 * AppConfiguration decides whether a downloaded copy may take the place of the shipped one, so the
 * tests that depend on it set it first. Saves go through the module and are read back from disk,
 * which keeps a fault in its reading code from hiding one in its writing code. The last test
 * compares the DateTimeUtils stamps with the system clock.
 */
#include "resources/ResourceModule.h"

#include <gtest/gtest.h>

#include "boot/AppConfiguration.h"
#include "engine/mapped_bytes.h"
#include "resources/DateTimeUtils.h"
#include "support/engine_fixture.h"

namespace Runtime {
namespace {

class ResourceModuleTest : public testsupport::EngineTest {
 protected:
  // Replaces the configuration held by the singleton, so the flag applies to calls made
  // afterwards. For true the text becomes {"select": 0, "configs": [{"name": "t",
  // "is_open_upgrade": true}]}.
  void UpdatesOn(bool on) {
    AppConfiguration::Instance().LoadFromText(
        std::string(R"({"select": 0, "configs": [{"name": "t", "is_open_upgrade": )") +
        (on ? "true" : "false") + "}]}");
  }
  std::string Persistent() const { return persistent_.string() + "/"; }
  std::string Shipped() const { return shipped_.string() + "/"; }
};

TEST_F(ResourceModuleTest, RootsEndWithASlash) {
  EXPECT_EQ(ResourceModule::GetPersistentDataPath(), Persistent());
  EXPECT_EQ(ResourceModule::GetStreamingAssetsPath(), Shipped());
}

TEST_F(ResourceModuleTest, RelativePathsUseForwardSlashesAndLoseTheirRoot) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A leading backslash counts as a root just as a slash does: \lead\x comes out as lead/x, not
  // /lead/x. Empty input stays empty.
  for (auto [in, out] : {Case{"a\\b/c.mo", "a/b/c.mo"}, Case{"/x/y.bin", "x/y.bin"}, Case{"plain", "plain"},
                         Case{"\\lead\\x", "lead/x"}, Case{"", ""}})
    EXPECT_EQ(ResourceModule::GetRelativePath(in), out) << in;
  EXPECT_EQ(ResourceModule::GetDownloadStoragePath("d\\e.bin"), Persistent() + "d/e.bin");
}

TEST_F(ResourceModuleTest, DownloadedCopyWinsOnlyWhileUpdatesAreOnAndItExists) {
  const std::string name = "login_res.unity3d";
  UpdatesOn(true);
  // This test has written neither copy yet, so the shipped path is the fallback and is returned
  // without proof that the file exists.
  EXPECT_EQ(ResourceModule::GetResourceFullPath(name), Shipped() + name) << "not downloaded yet";
  ResourceModule::SaveFile(name, ToBytes("new"));
  EXPECT_EQ(ResourceModule::GetResourceFullPath(name), "file://" + Persistent() + name);
  testsupport::WriteFile(shipped_ / name, "old");
  EXPECT_EQ(ToText(*ResourceModule::ReadAllBytes(name)), "new");
  // Both files stay on disk here; only the flag changes, so the downloaded copy is passed over,
  // not deleted.
  UpdatesOn(false);
  EXPECT_EQ(ResourceModule::GetResourceFullPath(name), Shipped() + name);
  EXPECT_EQ(ToText(*ResourceModule::ReadAllBytes(name)), "old");
  EXPECT_EQ(*ResourceModule::ReadAllString(name), "old");
}

TEST_F(ResourceModuleTest, ReadsReportMissingFilesAsAbsentAndEmptyFilesAsEmpty) {
  EXPECT_FALSE(ResourceModule::ReadAllBytes2(Persistent() + "none").has_value());
  // The path exists, so a test for existence alone would not be enough to reject it.
  EXPECT_FALSE(ResourceModule::ReadAllBytes2(Persistent()).has_value()) << "a directory is no file";
  EXPECT_FALSE(ResourceModule::ReadAllString2(Persistent() + "none").has_value());
  testsupport::WriteFile(persistent_ / "empty", "");
  auto empty = ResourceModule::ReadAllBytes2(Persistent() + "empty");
  // Stops the test before the next line would dereference an empty optional.
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
}

TEST_F(ResourceModuleTest, TextReadsDecodeUtf8ByDefault) {
  testsupport::WriteFile(persistent_ / "t.txt", "\xE4\xBD\xA0\xE5\xA5\xBD");
  EXPECT_EQ(*ResourceModule::ReadAllString2(Persistent() + "t.txt"), "你好");
  EXPECT_EQ(*ResourceModule::ReadAllString2(Persistent() + "t.txt", "UTF-8"), "你好");
  // The file exists and is readable, so the exception comes from the encoding name; an unknown
  // name does not fall back to UTF-8.
  EXPECT_THROW(ResourceModule::ReadAllString2(Persistent() + "t.txt", "latin-9"), std::invalid_argument);
}

TEST_F(ResourceModuleTest, SaveCreatesMissingDirectoriesAndTruncates) {
  ResourceModule::SaveFile("one/two/f.bin", ToBytes("long content"));
  // The second content is shorter on purpose: 5 bytes written over 12 without truncation would
  // read "shortcontent".
  ResourceModule::SaveFile("one/two/f.bin", ToBytes("short"));
  EXPECT_EQ(testsupport::ReadFile(persistent_ / "one/two/f.bin"), "short");
}

// A language pack's catalogue is mapped while in use; the next download of it saves over it.
TEST_F(ResourceModuleTest, SaveReplacesTheFileSoAMappingOfTheOldOneKeepsItsBytes) {
  // 12388 bytes, which is three full 4096-byte pages and part of a fourth, so the mapping reaches
  // well past the end of the three-byte file saved later.
  const std::string old(3 * 4096 + 100, 'o');
  ResourceModule::SaveFile("lang.mo", ToBytes(old));
  engine::MappedBytes mapped(Persistent() + "lang.mo");
  ASSERT_TRUE(mapped.mapped());
  // The save has to put a new file under the name. Shortening the old one in place would take away
  // the pages behind the mapping, and reading them would crash the process.
  ResourceModule::SaveFile("lang.mo", ToBytes("new"));
  EXPECT_EQ(testsupport::ReadFile(persistent_ / "lang.mo"), "new");
  EXPECT_EQ(mapped.view(), old) << "every page of the old file still reads";
}

TEST_F(ResourceModuleTest, SaveWithOpenModeWritesFromTheStartAndKeepsTheRest) {
  auto path = Persistent() + "f.bin";
  ResourceModule::SaveFile(path, ToBytes("0123456789"), FileMode::Create, FileAccess::ReadWrite);
  // Open neither truncates nor creates: "ab" replaces bytes 0 and 1, and the other eight stay.
  ResourceModule::SaveFile(path, ToBytes("ab"), FileMode::Open, FileAccess::Write);
  EXPECT_EQ(testsupport::ReadFile(path), "ab23456789");
  EXPECT_THROW(
      ResourceModule::SaveFile(Persistent() + "missing", ToBytes("x"), FileMode::Open, FileAccess::Write),
      std::filesystem::filesystem_error);
  // CreateNew is the reverse of Open: it fails because the file is already there.
  EXPECT_THROW(ResourceModule::SaveFile(path, ToBytes("x"), FileMode::CreateNew, FileAccess::Write),
               std::filesystem::filesystem_error);
}

TEST_F(ResourceModuleTest, TempFilesLiveUnderTempAndAreRemovedWhole) {
  ResourceModule::RemoveTempFiles();  // missing "Temp" is no error
  ResourceModule::SaveTempFile("pack.zip", ToBytes("zip"));
  ResourceModule::SaveTempFile("sub/part.bin", ToBytes("p"));
  EXPECT_EQ(testsupport::ReadFile(persistent_ / "Temp/pack.zip"), "zip");
  ResourceModule::RemoveTempFiles();
  EXPECT_FALSE(std::filesystem::exists(persistent_ / "Temp"));
}

TEST_F(ResourceModuleTest, DeleteIgnoresMissingFiles) {
  ResourceModule::SaveFile("gone.bin", ToBytes("x"));
  ResourceModule::DelFile(Persistent() + "gone.bin");
  // The repeated call is the point of the test: deleting a file that is already gone must not
  // throw.
  ResourceModule::DelFile(Persistent() + "gone.bin");
  EXPECT_FALSE(std::filesystem::exists(persistent_ / "gone.bin"));
}

TEST_F(ResourceModuleTest, PlatformFolderNames) {
  using engine::RuntimePlatform;
  EXPECT_EQ(ResourceModule::GetPlatformName(), "Android");
  EXPECT_EQ(ResourceModule::GetUpgradeFullPath("common.unity3d"), "Android/common.unity3d");
  EXPECT_EQ(ResourceModule::GetPlatformForAssetBundles(RuntimePlatform::OSXPlayer), "OSX");
  EXPECT_EQ(ResourceModule::GetPlatformForAssetBundles(RuntimePlatform::WindowsPlayer), "Windows");
  EXPECT_EQ(ResourceModule::GetPlatformForAssetBundles(RuntimePlatform::IPhonePlayer), "iOS");
  EXPECT_EQ(ResourceModule::GetPlatformForAssetBundles(RuntimePlatform::WebGLPlayer), "WebGL");
  EXPECT_EQ(ResourceModule::GetPlatformForAssetBundles(RuntimePlatform::LinuxEditor), std::nullopt);
}

TEST_F(ResourceModuleTest, EditorPlatformHasNoNameAndJoinsAnEmptySegment) {
  // Reuses the fixture's folder and clock, so the platform is the only option changed before the
  // engine is restarted.
  auto options = testsupport::TestEngineOptions(dir_.path(), clock_);
  options.platform = engine::RuntimePlatform::OSXEditor;
  engine::Engine::Reset(options);
  EXPECT_EQ(ResourceModule::GetPlatformName(), std::nullopt);
  // The missing name is joined as empty text but the separator stays, which leaves a leading
  // slash.
  EXPECT_EQ(ResourceModule::GetUpgradeFullPath("a.bin"), "/a.bin");
}

TEST(DateTimeUtils, StampsFollowTheWallClock) {
  auto utcSeconds = static_cast<std::int64_t>(std::time(nullptr));
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp in seconds is shifted by the local offset from UTC, so at UTC+8 it is 28800 ahead.
  // The millisecond stamp below is plain UTC, so one is not the other times 1000. The tolerance
  // covers the clock moving on between the readings.
  EXPECT_NEAR(static_cast<double>(DateTimeUtils::GetTimeStamp()),
              static_cast<double>(utcSeconds + local.tm_gmtoff), 2);
  EXPECT_NEAR(static_cast<double>(DateTimeUtils::GetTimeStampMS()), static_cast<double>(utcSeconds) * 1000,
              2000);
}

}  // namespace
}  // namespace Runtime
