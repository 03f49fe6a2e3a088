// Packs that arrive whole (their CRC matches) but must not be installed. Every such failure shows
// the same localised text; the log says why, at error level.
#include <gtest/gtest.h>

#include "support/small_fs.h"
#include "upgrade/pack_fixture.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using testsupport::ReadFile;
using testsupport::WriteFile;

constexpr const char* kVerifyFailed = "部分文件校验失败，需重新下载";

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class PackInstallFailureTest : public testsupport::PackTest {
 protected:
  // Stages `files` as the pack with a matching CRC, so that only the install can fail.
  void StageWithCrc(const std::vector<std::pair<std::string, std::string>>& files) {
    Remote({EntryFor(MakePack(Staged(), files))});
  }
  void StageBytesWithCrc(const std::string& bytes) {
    WriteFile(Staged(), bytes);
    Remote({EntryFor(Staged())});
  }
  bool AnErrorSays(const std::string& cause) const {
    for (const auto& line : log_.Texts(LogLevel::Error))
      if (line.find(cause) != std::string::npos) return true;
    return false;
  }
  void ExpectNothingInstalled() {
    EXPECT_TRUE(RetryWindowShows(kVerifyFailed));
    auto installed = Installed();
    EXPECT_EQ(installed.at("version.json"), Manifest("1.0.3"));
    EXPECT_FALSE(installed.contains("a.bundle"));
    EXPECT_FALSE(installed.contains("evil.txt"));
    EXPECT_EQ(VersionManager::localVersionInfo()->resVer, "1.0.3");
    EXPECT_FALSE(fs::exists(persistent_ / "unzipTemp"));
    EXPECT_FALSE(log_.Contains("eventNamePatch_Finish eventParams"));
  }
};

TEST_F(PackInstallFailureTest, APackWithoutTheManifestOfItsVersionInstallsNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string cause;
  };
  const std::vector<Case> cases = {
      {"no manifest", {{"a.bundle", "new a"}}, "it brings no version.json at its top level"},
      {"manifest only in a folder",
       {{"a.bundle", "new a"}, {"sub/version.json", Manifest("1.0.7")}},
       "it brings no version.json at its top level"},
      {"manifest not JSON",
       {{"version.json", "{ half"}, {"a.bundle", "new a"}},
       "is not a valid version manifest"},
      {"manifest of the wrong type",
       {{"version.json", R"({"resVer": 7})"}, {"a.bundle", "new a"}},
       "is not a valid version manifest"},
      {"manifest nested too deep",
       {{"version.json", Nested(8000)}, {"a.bundle", "new a"}},
       "is not a valid version manifest"},
      {"manifest of another version",
       {{"version.json", Manifest("1.0.5")}, {"a.bundle", "new a"}},
       "its version.json is for resource version \"1.0.5\", not \"1.0.7\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    StageWithCrc(c.files);
    ASSERT_TRUE(Download());
    EXPECT_TRUE(AnErrorSays("The upgrade pack " + Staged().string() + " is not installed: ")) << c.what;
    EXPECT_TRUE(AnErrorSays(c.cause)) << testing::PrintToString(log_.Texts(LogLevel::Error));
    ExpectNothingInstalled();
  }
}

TEST_F(PackInstallFailureTest, AnArchiveThatCannotBeUnpackedNamesTheCause) {
  auto whole = ReadFile(MakePack(dir_ / "whole.zip", NextFiles()));
  struct Case {
    const char* what;
    std::function<void()> stage;
    std::string cause;
  };
  const std::vector<Case> cases = {
      {"refused entry",
       [&] {
         StageWithCrc({{"version.json", Manifest("1.0.7")}, {"../evil.txt", "out"}});
       },
       "refused entry \"../evil.txt\""},
      {"damaged archive", [&] { StageBytesWithCrc(whole.substr(0, whole.size() / 2)); }, "damaged"},
      {"not an archive", [&] { StageBytesWithCrc("plain text, no zip"); }, "damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    c.stage();
    ASSERT_TRUE(Download());
    EXPECT_TRUE(AnErrorSays(c.cause)) << testing::PrintToString(log_.Texts(LogLevel::Error));
    ExpectNothingInstalled();
    EXPECT_FALSE(fs::exists(dir_ / "evil.txt"));
  }
}

// The data directory on a disk too full to unpack the staged pack: the log says so.
TEST_F(PackInstallFailureTest, NoSpaceToUnpackIsLoggedAsSuch) {
  auto disk = testsupport::SmallFileSystem::Mount(1024 * 1024);
  if (!disk) GTEST_SKIP() << testsupport::SmallFileSystem::kSkipReason;
  disk->MoveIn(persistent_);
  StageWithCrc({{"version.json", Manifest("1.0.7")}, {"a.bundle", std::string(200 * 1024, 'a')}});
  disk->Fill();
  ASSERT_TRUE(Download());
  EXPECT_TRUE(AnErrorSays("No space left on device")) << testing::PrintToString(log_.Texts(LogLevel::Error));
  ExpectNothingInstalled();
  fs::remove(persistent_);
  fs::create_directory(persistent_);
}

// Whatever stands where the unpacking folder goes (a file, an old folder) gives way to a fresh one.
TEST_F(PackInstallFailureTest, TheUnpackingFolderIsMadeAnewWhateverStandsInItsWay) {
  for (bool asFile : {true, false}) {
    SCOPED_TRACE(asFile ? "a file" : "an old folder");
    VersionManager::Reset();
    Downloaded(Manifest("1.0.3"));
    Run(VersionManager::LoadLocalVersionInfo());
    fs::remove_all(persistent_ / "unzipTemp");
    if (asFile)
      WriteFile(persistent_ / "unzipTemp", "a file in the way");
    else
      WriteFile(persistent_ / "unzipTemp" / "stale.bundle", "left from an earlier pack");
    StageWithCrc(NextFiles());
    ASSERT_TRUE(Download());
    EXPECT_EQ(VersionManager::localVersionInfo()->resVer, "1.0.7");
    EXPECT_EQ(Installed().at("a.bundle"), "new a");
    EXPECT_FALSE(Installed().contains("stale.bundle"));
    EXPECT_FALSE(fs::exists(persistent_ / "unzipTemp"));
  }
}

}  // namespace
}  // namespace Runtime
