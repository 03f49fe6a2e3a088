// Two builds of the demo content from one source give the same bytes, so two builds of one commit
// embed the same demo.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "content_tools.h"
#include "support/nginx.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using testsupport::ReadFile;

const fs::path kSource = CARDSHELL_DEMO_SOURCE_DIR;

// Builds the demo content into `output`, with SOURCE_DATE_EPOCH set to `epoch` when not empty.
void Build(const fs::path& output, const std::string& epoch) {
  // "env -u" drops a SOURCE_DATE_EPOCH inherited from the shell that runs the tests, so an empty
  // `epoch` means the build sees no such variable. The assignment pushed next comes after the
  // removal and wins.
  std::vector<std::string> command = {"env", "-u", "SOURCE_DATE_EPOCH"};
  if (!epoch.empty()) command.push_back("SOURCE_DATE_EPOCH=" + epoch);
  // CMake's script mode sees only the -D definitions that stand before -P, so the script's path
  // stays last.
  for (std::string arg :
       {std::string(CARDSHELL_CMAKE), "-DSOURCE=" + kSource.string(), "-DOUTPUT=" + output.string(),
        std::string("-DTOOL=" CARDSHELL_EXE), std::string("-DMSGFMT=msgfmt"), std::string("-DAPP_VER=1.0.0"),
        std::string("-DFROM=1.0.0"), std::string("-DTO=1.0.1"), std::string("-DPLATFORM=Android"),
        std::string("-P"), (kSource / "BuildContent.cmake").string()})
    command.push_back(arg);
  ASSERT_EQ(testsupport::RunCommand(command), 0);
}

// Keyed by the path relative to `root`, so trees under different roots compare equal when names
// and bytes match. Directories themselves are skipped.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(root).string()] = ReadFile(entry.path());
  return files;
}

TEST(DemoContentBuild, GivesTheSameBytesOnEveryBuildAndDatesThePackBySourceDateEpoch) {
  testsupport::TempDir dir;
  Build(dir / "first", "");
  Build(dir / "second", "");
  const auto first = Tree(dir / "first");
  // Guards the comparison below, which two empty trees would also pass.
  ASSERT_TRUE(first.contains("server/Packs/Upgrade/Android/1.0.0_1.0.1.zip"));
  EXPECT_TRUE(first == Tree(dir / "second")) << "two builds differ";

  Build(dir / "dated", "1700000000");
  const auto pack = dir / "dated/server/Packs/Upgrade/Android/1.0.0_1.0.1.zip";
  // "sort -u" folds the entries' times, so one line means one shared time: 1700000000 is
  // 2023-11-14 22:13:20 UTC.
  EXPECT_EQ(apptest::CommandOutput("zipinfo -T " + pack.string() +
                                   " | grep -o ' [0-9]\\{8\\}\\.[0-9]\\{6\\} ' | sort -u"),
            " 20231114.221320 \n");
}

}  // namespace
