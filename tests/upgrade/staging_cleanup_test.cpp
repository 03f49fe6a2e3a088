#include "upgrade/StagingCleanup.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "support/temp_dir.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;
using testsupport::WriteFile;

class StagingCleanupTest : public ::testing::Test {
 protected:
  fs::path Staged(const std::string& name) const { return dir_ / "Temp" / name; }

  testsupport::TempDir dir_;
  engine::LogCapture log_;
};

// Installed 1.0.7: packs up to 1.0.7 are done with; one for a newer version is waiting to resume.
TEST_F(StagingCleanupTest, StagedPacksTheInstalledVersionHasGoNewerOnesStay) {
  struct Case {
    const char* name;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"1.0.3_1.0.7.zip", true},   {"1.0.0_1.0.5.zip", true},       {"1.0.7_1.0.9.zip", false},
      {"1.0.3_1.10.0.zip", false}, {"1.0.3_.zip", false},           {"1.0.3_1.0.x.zip", false},
      {"1.0.3_1.0.07.zip", false}, {"1.0.3_1.0.7.zip.part", false}, {"notes.txt", false},
      {"1.0.3_1.0.7", false},
  };
  for (const auto& c : cases) WriteFile(Staged(c.name), "staged");
  RemoveFinishedStaging(dir_.path(), "1.0.7");
  for (const auto& c : cases) EXPECT_EQ(fs::exists(Staged(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(
      log_.Contains("Removed staging left from a finished install: " + Staged("1.0.3_1.0.7.zip").string()));
}

TEST_F(StagingCleanupTest, TheUnpackingFolderGoesWhateverItIsAndAnEmptyTempWithIt) {
  for (bool asFile : {false, true}) {
    SCOPED_TRACE(asFile);
    WriteFile(asFile ? dir_ / "unzipTemp" : dir_ / "unzipTemp" / "a.bundle", "left over");
    WriteFile(Staged("1.0.3_1.0.7.zip"), "staged");
    RemoveFinishedStaging(dir_.path(), "1.0.7");
    EXPECT_FALSE(fs::exists(dir_ / "unzipTemp"));
    EXPECT_FALSE(fs::exists(dir_ / "Temp"));
  }
}

// Without a plain installed version nothing tells which pack is finished: the packs stay.
TEST_F(StagingCleanupTest, AnInstalledVersionThatIsNoPlainVersionRemovesNoPack) {
  WriteFile(Staged("1.0.3_1.0.7.zip"), "staged");
  for (const char* installed : {"", "2.0", "junk"}) RemoveFinishedStaging(dir_.path(), installed);
  EXPECT_TRUE(fs::exists(Staged("1.0.3_1.0.7.zip")));
  RemoveFinishedStaging(dir_ / "absent", "1.0.7");
  EXPECT_TRUE(log_.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Runtime
