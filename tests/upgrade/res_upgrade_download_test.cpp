#include <gtest/gtest.h>

#include "upgrade/pack_fixture.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

constexpr const char* kDownloadFailed =
    "Download failed. Please check your network connection and try again.";

class PackStartTest : public testsupport::PackTest {};

// Version texts come from the network; a pack name made from them that could leave the staging
// directory is refused before any file or address is made from it.
TEST_F(PackStartTest, AnUnsafePackNameIsAFailedDownload) {
  UpgradeUrls({"http://127.0.0.1:9/"});
  for (std::string resVer : {"../../1.0.7", "1.0.7/x", "1.0.7\\x", ".."}) {
    SCOPED_TRACE(resVer);
    log_.Clear();
    Remote({}, resVer);
    ASSERT_TRUE(Download());
    EXPECT_TRUE(RetryWindowShows(kDownloadFailed));
    EXPECT_TRUE(log_.Contains("热更失败！refused pack name: 1.0.3_" + resVer + ".zip"));
    EXPECT_FALSE(log_.Contains("<color=green>开始热更资源下载</color>")) << "no attempt is made";
    EXPECT_FALSE(fs::exists(persistent_ / "Temp"));
    EXPECT_EQ(SelectedUrl(), 0);
  }
}

// Without an address there is nothing to fetch from: the attempts fail and the retry window follows,
// whatever the number of attempts.
TEST_F(PackStartTest, NoUpgradeAddressEndsInTheRetryWindow) {
  Remote({{kPackName, 5, 10}});
  upgrade_->maxDownloadTimes = 3;
  ASSERT_TRUE(Download());
  EXPECT_TRUE(RetryWindowShows(kDownloadFailed));
  EXPECT_EQ(log_.Texts(LogLevel::Error).back(), "热更失败！there is no upgrade address");
  EXPECT_FALSE(log_.Contains("change upgrade url"));
  EXPECT_EQ(Installed().at("version.json"), Manifest("1.0.3"));
}

// A staged pack with a matching CRC needs no address: it is verified and installed at once.
TEST_F(PackStartTest, AStagedPackInstallsWithoutAnAddress) {
  auto pack = MakePack(Staged(), NextFiles());
  Remote({EntryFor(pack)});
  ASSERT_TRUE(Download());
  EXPECT_TRUE(log_.Contains(std::string("File has been downloaded, name:") + kPackName));
  EXPECT_EQ(VersionManager::localVersionInfo()->resVer, "1.0.7");
  EXPECT_EQ(Installed().at("a.bundle"), "new a");
}

// Displays outside the scene follow the unpacking by entries, one a frame up to the last, and learn
// that it is over; the scene's own text and bar still follow the position in the archive, which
// the entry list at its end keeps short of full.
TEST_F(PackStartTest, TheUnpackingIsCountedByEntriesToTheLast) {
  auto files = NextFiles();
  for (const char* name : {"c.bundle", "d.bundle", "e.bundle"}) files.emplace_back(name, name);
  auto pack = MakePack(Staged(), files);
  Remote({EntryFor(pack)});
  std::vector<std::uint64_t> counted;
  std::string lastSceneText;
  auto handle = upgrade_->StartCoroutine(upgrade_->DownLoadRes("Android"));
  ASSERT_TRUE(Pump([&] {
    const auto& count = upgrade_->unpackCount;
    if (count.stage == UnpackCount::Stage::Running) {
      EXPECT_EQ(count.listed, files.size());
      counted.push_back(count.unpacked);
      lastSceneText = upgrade_->textProgressInfo->text();
    }
    return handle.IsDone();
  }));
  EXPECT_EQ(counted, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(upgrade_->unpackCount.stage, UnpackCount::Stage::Done);
  EXPECT_EQ(upgrade_->unpackCount.unpacked, files.size());
  EXPECT_TRUE(lastSceneText.starts_with("Decompressing files (")) << lastSceneText;
  EXPECT_EQ(lastSceneText.find("100%"), std::string::npos) << lastSceneText;
  EXPECT_EQ(VersionManager::localVersionInfo()->resVer, "1.0.7");

  // A new download, failing here for want of an address, leaves no count behind.
  Remote({{kPackName, 5, 10}});
  ASSERT_TRUE(Download());
  EXPECT_EQ(upgrade_->unpackCount.stage, UnpackCount::Stage::None);
}

}  // namespace
}  // namespace Runtime
