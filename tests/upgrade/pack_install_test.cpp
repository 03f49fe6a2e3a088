#include "upgrade/PackInstall.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_dir.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

class PackInstallTest : public ::testing::Test {
 protected:
  PackInstallTest() {
    fs::create_directories(from_);
    fs::create_directories(to_);
    WriteFile(to_ / "version.json", "old manifest");
    WriteFile(to_ / "a.bundle", "old a");
    WriteFile(from_ / "version.json", "new manifest");
    WriteFile(from_ / "a.bundle", "new a");
    WriteFile(from_ / "sub" / "c.bundle", "in a folder");
  }
  std::vector<std::string> Names(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testsupport::TempDir dir_;
  fs::path from_ = dir_ / "unzipTemp";
  fs::path to_ = dir_ / "persistent";
};

TEST_F(PackInstallTest, MovesTheTopLevelFilesOverTheOldOnes) {
  WriteFile(from_ / "z.bundle", "new z");
  InstallTopLevelFiles(from_, to_, "version.json");
  EXPECT_EQ(ReadFile(to_ / "version.json"), "new manifest");
  EXPECT_EQ(ReadFile(to_ / "a.bundle"), "new a");
  EXPECT_EQ(ReadFile(to_ / "z.bundle"), "new z");
  EXPECT_EQ(Names(to_), (std::vector<std::string>{"a.bundle", "version.json", "z.bundle"}))
      << "nothing from a folder, no temporary names left";
}

// A file that cannot be put in place (here a directory of its name is in the way) stops the install
// before the manifest: the old manifest still describes the installed content, so a later boot
// installs the pack again instead of taking a mix of files for the new version.
TEST_F(PackInstallTest, AnInstallCutShortKeepsTheOldManifest) {
  for (const char* blocked : {"0.bundle", "z.bundle"}) {
    SCOPED_TRACE(blocked);
    WriteFile(from_ / blocked, "new");
    fs::create_directories(to_ / blocked / "x");
    EXPECT_THROW(InstallTopLevelFiles(from_, to_, "version.json"), fs::filesystem_error);
    EXPECT_EQ(ReadFile(to_ / "version.json"), "old manifest");
    fs::remove_all(to_ / blocked);
    fs::remove(from_ / blocked);
  }
}

}  // namespace
}  // namespace Runtime
