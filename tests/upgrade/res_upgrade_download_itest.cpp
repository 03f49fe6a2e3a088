#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "support/fault_server.h"
#include "support/nginx.h"
#include "support/ports.h"
#include "support/small_fs.h"
#include "upgrade/pack_fixture.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using testsupport::FaultServer;
using testsupport::ReadFile;
using testsupport::WriteFile;

constexpr const char* kDownloadFailed =
    "Download failed. Please check your network connection and try again.";
constexpr const char* kVerifyFailed = "部分文件校验失败，需重新下载";

// Packs served by nginx at "Packs/Upgrade/Android" below its root.
class PackDownloadTest : public testsupport::PackTest {
 protected:
  PackDownloadTest() { UpgradeUrls({nginx_.Url("/")}); }

  fs::path Served(const std::string& name = kPackName) const {
    return root_ / "Packs" / "Upgrade" / "Android" / name;
  }
  std::string PackUrl(const std::string& base, const std::string& name = kPackName) const {
    return base + "Packs/Upgrade/Android/" + name;
  }
  // nginx's access lines that ask for `name`.
  std::vector<std::string> Requests(const std::string& name = kPackName) const {
    std::vector<std::string> lines;
    std::istringstream log(nginx_.AccessLog());
    for (std::string line; std::getline(log, line);)
      if (line.find(name) != std::string::npos) lines.push_back(line);
    return lines;
  }
  void ExpectNewVersionInstalled() {
    EXPECT_EQ(VersionManager::localVersionInfo()->resVer, "1.0.7");
    auto installed = Installed();
    EXPECT_EQ(installed.at("version.json"), Manifest("1.0.7"));
    EXPECT_EQ(installed.at("a.bundle"), "new a");
    EXPECT_EQ(installed.at("b.bundle"), "new b");
    EXPECT_FALSE(fs::exists(persistent_ / "Temp"));
    EXPECT_FALSE(fs::exists(persistent_ / "unzipTemp"));
  }

  testsupport::TempDir root_;
  testsupport::Nginx nginx_{root_.path()};
};

TEST_F(PackDownloadTest, DownloadsVerifiesInstallsAndReloadsTheManifest) {
  auto pack = MakePack(Served(), NextFiles());
  Remote({EntryFor(pack)});
  ASSERT_TRUE(Download());
  ExpectNewVersionInstalled();
  EXPECT_EQ(Installed().at("old.txt"), "old") << "files the pack does not bring stay";
  EXPECT_EQ(upgrade_->textProgressInfo->text(), "Download successfully, loading scene...");
  auto info = log_.Texts(LogLevel::Info);
  auto at = [&](const std::string& line) { return std::find(info.begin(), info.end(), line) - info.begin(); };
  EXPECT_LT(at("<color=green>开始热更资源下载</color>"), at("<color=green>热更完成！</color>"));
  EXPECT_TRUE(std::any_of(info.begin(), info.end(), [](const std::string& line) {
    double seconds = -1;
    char unit[16] = {};
    return std::sscanf(line.c_str(), "<color=green>总下载时间:%lf%15s", &seconds, unit) == 2 &&
           seconds >= 0 && std::string(unit) == "秒</color>" && line.find('.') + 4 == line.find("秒");
  }));
  EXPECT_TRUE(log_.Contains("eventNamePatch_Start eventParams"));
  EXPECT_TRUE(log_.Contains("eventNamePatch_Finish eventParams"));
  EXPECT_FALSE(upgrade_->swUpgrade.isRunning());
}

// The pack comes in pieces over many frames: each report shows the share, the sizes and the speed,
// resampled at most once a second of the engine's time.
TEST_F(PackDownloadTest, ShowsTheDownloadProgress) {
  auto pack = MakePack(root_ / kPackName, NextFiles());
  auto body = ReadFile(pack);
  // Each next piece goes once the scene has shown the last one.
  FaultServer server(body, FaultServer::Mode::PacedBody, body.size() / 4 + 1);
  UpgradeUrls({server.Url("/")});
  Remote({EntryFor(pack)});
  std::vector<std::string> shown;
  auto handle = upgrade_->StartCoroutine(upgrade_->DownLoadRes("Android"));
  ASSERT_TRUE(Pump(
      [&] {
        const std::string text = upgrade_->textProgressInfo->text();
        if (shown.empty() || shown.back() != text) {
          shown.push_back(text);
          if (text.starts_with("Downloading...")) server.AllowPiece();
        }
        return handle.IsDone();
      },
      0.6));
  struct Report {
    float share;
    int downloadedKb, totalKb, speed;
  };
  auto kb = static_cast<int>(static_cast<float>(body.size()) / 1024 + 0.5f);
  std::vector<Report> reports;
  for (const auto& text : shown) {
    Report r{};
    char tail[8] = {};
    if (std::sscanf(text.c_str(), "Downloading...%f%% (%d/%d KB) (%d KB/%7s", &r.share, &r.downloadedKb,
                    &r.totalKb, &r.speed, tail) == 5 &&
        std::string(tail) == "s)" && fmt::format("{0:.1f}", r.share) == text.substr(14, text.find('%') - 14))
      reports.push_back(r);
  }
  ASSERT_GE(reports.size(), 2u) << testing::PrintToString(shown);
  // The last report and the verification that follows it fall in one frame.
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].totalKb, kb);
    EXPECT_NEAR(reports[i].downloadedKb, reports[i].share / 100 * body.size() / 1024, 1);
    if (i > 0) {
      EXPECT_GT(reports[i].share, reports[i - 1].share);
    }
    EXPECT_GE(reports[i].speed, 1) << "more than a second passes between frames";
  }
  ExpectNewVersionInstalled();
}

// Two addresses, two attempts: the first failure moves to the second address, the second failure
// goes back to the first and ends in the retry window.
TEST_F(PackDownloadTest, FailedAttemptsSwitchAddressesThenShowTheRetryWindow) {
  std::string dead = "http://127.0.0.1:" + std::to_string(testsupport::FreePort()) + "/";
  UpgradeUrls({nginx_.Url("/"), dead});
  Remote({{kPackName, 7, 100}});
  ASSERT_TRUE(Download());
  EXPECT_TRUE(log_.Contains("change upgrade url, idx:1, url:" + dead + "Packs/Upgrade"));
  auto errors = log_.Texts(LogLevel::Error);
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.starts_with("热更失败！"); }),
            2);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [&](const std::string& e) {
                            return e.starts_with("热更失败！") &&
                                   e.ends_with(", " + PackUrl(nginx_.Url("/")));
                          }))
      << "the error names the address: " << testing::PrintToString(errors);
  EXPECT_EQ(SelectedUrl(), 0);
  EXPECT_TRUE(RetryWindowShows(kDownloadFailed));
  EXPECT_EQ(Installed().at("version.json"), Manifest("1.0.3"));
}

TEST_F(PackDownloadTest, TheSecondAddressServesTheFailedFirst) {
  std::string dead = "http://127.0.0.1:" + std::to_string(testsupport::FreePort()) + "/";
  UpgradeUrls({dead, nginx_.Url("/")});
  Remote({EntryFor(MakePack(Served(), NextFiles()))});
  ASSERT_TRUE(Download());
  EXPECT_EQ(SelectedUrl(), 1);
  ExpectNewVersionInstalled();
}

// The app was closed while unpacking: the staged pack is whole, so nothing is fetched.
TEST_F(PackDownloadTest, AStagedPackWithItsCrcIsNotFetchedAgain) {
  auto pack = MakePack(Served(), NextFiles());
  fs::create_directories(Staged().parent_path());
  fs::copy_file(pack, Staged());
  Remote({EntryFor(pack)});
  ASSERT_TRUE(Download());
  EXPECT_TRUE(log_.Contains(std::string("File has been downloaded, name:") + kPackName));
  EXPECT_TRUE(Requests().empty()) << nginx_.AccessLog();
  ExpectNewVersionInstalled();
}

// Without a manifest entry the pack has no CRC: an earlier partial file cannot be trusted to resume.
TEST_F(PackDownloadTest, APackMissingFromTheManifestIsFetchedWholeUnderItsComputedName) {
  MakePack(Served(), NextFiles());
  WriteFile(Staged(), "partial junk");
  Remote({{"other.zip", 1, 1}});
  ASSERT_TRUE(Download());
  EXPECT_TRUE(log_.Contains(std::string(kPackName) + " NOT found in remote configuration."));
  EXPECT_TRUE(log_.Contains(std::string("Delete file:") + kPackName));
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find("\" 200 "), std::string::npos) << requests[0];
  ExpectNewVersionInstalled();
}

TEST_F(PackDownloadTest, FilesInAFolderOfTheArchiveAreNotInstalled) {
  auto files = NextFiles();
  files.push_back({"sub/c.bundle", "in a folder"});
  files.push_back({"sub/version.json", Manifest("9.9.9")});
  Remote({EntryFor(MakePack(Served(), files))});
  ASSERT_TRUE(Download());
  ExpectNewVersionInstalled();
  EXPECT_FALSE(fs::exists(persistent_ / "sub"));
  EXPECT_FALSE(Installed().contains("c.bundle"));
}

// A pack that fails its CRC is deleted, so the retry fetches it from its first byte instead of
// resuming a bad file.
TEST_F(PackDownloadTest, ACrcFailureDeletesThePackAndTheRetryFetchesItFromTheStart) {
  auto pack = MakePack(Served(), NextFiles());
  auto entry = EntryFor(pack);
  Remote({{kPackName, entry.crc ^ 1, entry.size}});
  ASSERT_TRUE(Download());
  EXPECT_TRUE(log_.Contains(fmt::format("Crc校验失败，文件名：{0}，fileCrc：{1}，remoteCrc:{2}", kPackName,
                                        entry.crc, entry.crc ^ 1)));
  EXPECT_FALSE(fs::exists(Staged()));
  EXPECT_TRUE(RetryWindowShows(kVerifyFailed));
  EXPECT_EQ(Installed().at("version.json"), Manifest("1.0.3"));

  Remote({entry});
  ASSERT_TRUE(Download());
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[1].find("\" 200 " + std::to_string(entry.size)), std::string::npos) << requests[1];
  ExpectNewVersionInstalled();
}

// A staged file longer than the published pack cannot be resumed: with the pack's size in the
// manifest it is dropped before the request; without it the server's 416 drops it, and the next
// attempt fetches the pack from its first byte.
TEST_F(PackDownloadTest, AStagedFileLongerThanThePackIsFetchedAnew) {
  auto pack = MakePack(Served(), NextFiles());
  auto entry = EntryFor(pack);
  struct Case {
    std::int64_t size;
    std::vector<std::string> statuses;
  };
  for (const Case& c : {Case{entry.size, {"200"}}, Case{0, {"416", "200"}}}) {
    SCOPED_TRACE(c.size);
    Downloaded(Manifest("1.0.3"));
    Run(VersionManager::LoadLocalVersionInfo());
    auto earlier = Requests().size();
    WriteFile(Staged(), std::string(60000, 's'));
    Remote({{kPackName, entry.crc, c.size}});
    ASSERT_TRUE(Download());
    auto requests = Requests();
    ASSERT_EQ(requests.size(), earlier + c.statuses.size()) << nginx_.AccessLog();
    for (std::size_t i = 0; i < c.statuses.size(); ++i)
      EXPECT_NE(requests[earlier + i].find("\" " + c.statuses[i] + " "), std::string::npos)
          << requests[earlier + i];
    ExpectNewVersionInstalled();
  }
}

// An answer that does not end is cut at the pack's size: the attempt fails saying so, and
// nothing of it stays staged.
TEST_F(PackDownloadTest, AnEndlessPackAnswerStopsAtThePackSize) {
  FaultServer endless(std::string(64 * 1024, 'e'), FaultServer::Mode::Endless);
  UpgradeUrls({endless.Url("/")});
  Remote({{kPackName, 7, 200000}});
  ASSERT_TRUE(Download(0.25));
  EXPECT_TRUE(
      log_.Contains("热更失败！Received more than the expected 200000 bytes, " + PackUrl(endless.Url("/"))));
  EXPECT_FALSE(fs::exists(Staged()));
  EXPECT_TRUE(RetryWindowShows(kDownloadFailed));
}

// Something else under the staging folder's name (a file, a dangling link) is replaced by the
// folder, so it does not fail this update and every later one.
TEST_F(PackDownloadTest, AFileInTheWayOfTheStagingFolderIsReplaced) {
  Remote({EntryFor(MakePack(Served(), NextFiles()))});
  for (bool link : {false, true}) {
    SCOPED_TRACE(link);
    Downloaded(Manifest("1.0.3"));
    Run(VersionManager::LoadLocalVersionInfo());
    if (link)
      fs::create_symlink(persistent_ / "nowhere", persistent_ / "Temp");
    else
      WriteFile(persistent_ / "Temp", "a catalogue");
    log_.Clear();
    ASSERT_TRUE(Download());
    EXPECT_TRUE(
        log_.Contains("Delete file in the way of the staging folder:" + (persistent_ / "Temp").string()));
    ExpectNewVersionInstalled();
  }
}

// A pack that does not fit on the disk is logged as a full disk, not as a network failure, and
// what it took is freed again.
TEST_F(PackDownloadTest, AFullDiskIsLoggedAsSuchAndFreed) {
  auto disk = testsupport::SmallFileSystem::Mount(1024 * 1024);
  if (!disk) GTEST_SKIP() << testsupport::SmallFileSystem::kSkipReason;
  fs::create_symlink(disk->path(), persistent_ / "Temp");
  const std::size_t size = 3 * 1024 * 1024;
  WriteFile(Served(), std::string(size, 'p'));
  Remote({{kPackName, 7, static_cast<std::int64_t>(size)}});
  ASSERT_TRUE(Download());
  auto errors = log_.Texts(LogLevel::Error);
  const std::string failed = "热更失败！Exception:no space left on device: cannot write " +
                             Staged().string() + ", " + PackUrl(nginx_.Url("/"));
  EXPECT_EQ(std::count(errors.begin(), errors.end(), failed), 2) << testing::PrintToString(errors);
  EXPECT_FALSE(fs::exists(*disk / kPackName));
  EXPECT_TRUE(RetryWindowShows(kDownloadFailed));
  EXPECT_EQ(Installed().at("version.json"), Manifest("1.0.3"));
}

// An archive that does not unpack whole (here cut short, with no CRC to catch it first) is never
// installed: the old version stays and the retry window is shown.
TEST_F(PackDownloadTest, APackThatDoesNotUnpackIsNotInstalled) {
  auto pack = MakePack(root_ / "whole.zip", NextFiles());
  auto bytes = ReadFile(pack);
  for (std::size_t cut : {bytes.size() - 30, bytes.size() / 2, std::size_t{10}}) {
    SCOPED_TRACE(cut);
    WriteFile(Served(), bytes.substr(0, cut));
    Remote({{kPackName, 0, static_cast<std::int64_t>(cut)}});
    log_.Clear();
    ASSERT_TRUE(Download());
    EXPECT_TRUE(RetryWindowShows(kVerifyFailed));
    EXPECT_TRUE(log_.Contains(std::string("Decompressing failed: ") + Staged().string()));
    EXPECT_FALSE(log_.Contains("eventNamePatch_Finish eventParams"));
    auto installed = Installed();
    EXPECT_EQ(installed.at("version.json"), Manifest("1.0.3"));
    EXPECT_FALSE(installed.contains("a.bundle"));
    EXPECT_FALSE(fs::exists(persistent_ / "unzipTemp"));
  }
}

// A server that stops sending: after 15 seconds of the engine's time without data the downloads
// are stopped and the attempt fails; not a moment before.
class PackStallTest : public testsupport::PackTest {};

TEST_F(PackStallTest, FifteenSecondsWithoutDataFailTheAttempt) {
  std::string body(200000, 'z');
  FaultServer server(body, FaultServer::Mode::StallAfter, 1000);
  UpgradeUrls({server.Url("/")});
  Remote({{"1.0.3_1.0.7.zip", 5, static_cast<std::int64_t>(body.size())}});
  upgrade_->maxDownloadTimes = 1;
  auto handle = upgrade_->StartCoroutine(upgrade_->DownLoadRes("Android"));
  ASSERT_TRUE(Pump([&] { return upgrade_->textProgressInfo->text().starts_with("Downloading..."); }));
  EXPECT_FALSE(Pump([&] { return handle.IsDone(); }, 0.25, 59));
  EXPECT_FALSE(handle.IsDone());
  EXPECT_FALSE(log_.Contains("Haven't receive data for a long time!")) << "14.75 seconds is not a stall";
  ASSERT_TRUE(Pump([&] { return handle.IsDone(); }, 0.25));
  EXPECT_TRUE(log_.Contains("Haven't receive data for a long time!"));
  EXPECT_TRUE(log_.Contains("热更失败！Request Aborted!, " + server.Url("/") +
                            "Packs/Upgrade/Android/1.0.3_1.0.7.zip"));
  EXPECT_TRUE(RetryWindowShows(kDownloadFailed));
}

// The update dialog's now action downloads, installs and enters the game after 0.1 seconds.
TEST_F(PackDownloadTest, TheNowActionInstallsThenEnters) {
  Remote({EntryFor(MakePack(Served(), NextFiles()))});
  int entered = 0;
  upgrade_->endAction([&] { ++entered; });
  auto handle = upgrade_->StartCoroutine(upgrade_->DownLoadRes());
  ASSERT_TRUE(Pump([&] { return VersionManager::localVersionInfo()->resVer == "1.0.7"; }));
  EXPECT_EQ(entered, 0);
  ASSERT_TRUE(Pump([&] { return handle.IsDone(); }, 0.05));
  EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace Runtime
