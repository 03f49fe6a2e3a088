#include "upgrade/ResUpgrade.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "boot/AppConfiguration.h"
#include "download/Crc.h"
#include "download/DownloadItem.h"
#include "download/FileDownloadParallel.h"
#include "download/ZipUtility.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "localization/BareFileName.h"
#include "localization/LocalizationManager.h"
#include "resources/ResourceModule.h"
#include "sdk/ZanuSDKAnalysis.h"
#include "upgrade/PackInstall.h"
#include "upgrade/VersionManager.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;
using engine::Log;

constexpr double kStallSeconds = 15;
constexpr const char* kDownloadFailed =
    "Download failed. Please check your network connection and try again.";
constexpr const char* kVerifyFailed = "部分文件校验失败，需重新下载";

// One download attempt, shared with the downloader's callbacks.
struct DownloadAttempt {
  bool isFinish = false;
  std::string errMsg;
  float prevTime = 0;
  float prevRecvTime = 0;
  std::int32_t prevDownloaded = 0;
  float speed = 0;
};

float Now() { return static_cast<float>(engine::Engine::Get().time().time()); }

std::string Localised(const char* text) { return LocalizationManager::Instance().Get(text); }

std::int32_t Milliseconds(const engine::Stopwatch& watch) {
  return static_cast<std::int32_t>(watch.ElapsedMilliseconds());
}

fs::path PersistentDir() { return ResourceModule::GetPersistentDataPath(); }

fs::path StagedPack(const std::string& name) { return PersistentDir() / "Temp" / name; }

std::vector<std::string>& UpgradeUrls() { return AppConfiguration::Instance().Current().UpgradeUrlList(); }

std::int32_t& SelectedUpgradeUrl() { return AppConfiguration::Instance().Current().selectUpgradeUrlIndex; }

void Analytics(const char* eventName) { ZanuSDK::ZanuSDKAnalysis::AddAppsFlyerCustomEvent(eventName, ""); }

// The remote manifest's pack entry; without one, the computed name with no CRC to check.
std::vector<AssetObj> PackList() {
  if (auto info = VersionManager::GetUpgradePackInfo()) return {*info};
  return {AssetObj{VersionManager::UpgradePackName(), 0, 0}};
}

// Pack names are built from version texts of the network; they become paths only when bare.
bool AllNamesBare(const std::vector<AssetObj>& packs) {
  for (const auto& pack : packs) {
    if (IsBareFileName(pack.name)) continue;
    Log::Error("热更失败！refused pack name: " + pack.name);
    return false;
  }
  return true;
}

int ParallelCount() {
  int processors = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(processors, 1, 4);
}

// The staging folder, made again when something else stands in its way: a file left under its
// name would fail every later update.
void MakeStagingDir() {
  const fs::path dir = PersistentDir() / "Temp";
  if (fs::exists(fs::symlink_status(dir)) && !fs::is_directory(dir)) {
    Log::Info("Delete file in the way of the staging folder:" + dir.string());
    fs::remove(dir);
  }
  fs::create_directories(dir);
}

// The downloads still needed: a staged pack that matches its CRC is kept as it is, one with a
// different CRC is resumed, one without a CRC is fetched anew.
std::vector<DownloadItem> DownloadItems(const std::vector<AssetObj>& packs, const std::string& baseUrl,
                                        const std::string& platformName) {
  MakeStagingDir();
  std::vector<DownloadItem> items;
  for (const auto& pack : packs) {
    auto savePath = StagedPack(pack.name);
    if (fs::exists(savePath)) {
      if (pack.crc != 0 && Crc::Crc32FromFile(savePath.string()) == pack.crc) {
        Log::Info("File has been downloaded, name:" + pack.name);
        continue;
      }
      if (pack.crc == 0) {
        Log::Info("Delete file:" + pack.name);
        fs::remove(savePath);
      }
    }
    items.push_back({pack.name, fmt::format("{0}/{1}/{2}", baseUrl, platformName, pack.name),
                     savePath.string(), static_cast<std::int32_t>(pack.size), 0});
  }
  return items;
}

void FailAttempt(DownloadAttempt& attempt, std::string errMsg) {
  attempt.isFinish = true;
  attempt.errMsg = std::move(errMsg);
  Log::Error(fmt::format("热更失败！{0}", attempt.errMsg));
}

// The attempt's downloads; a staging directory that cannot be used, or no address to fetch from,
// fails the attempt instead.
std::vector<DownloadItem> PrepareAttempt(DownloadAttempt& attempt, const std::vector<AssetObj>& packs,
                                         const std::string& baseUrl, const std::string& platformName) {
  try {
    auto items = DownloadItems(packs, baseUrl, platformName);
    if (items.empty() || !UpgradeUrls().empty()) return items;
    FailAttempt(attempt, "there is no upgrade address");
  } catch (const std::exception& e) {
    FailAttempt(attempt, e.what());
  }
  return {};
}

void ShowDownloadProgress(ResUpgrade& upgrade, DownloadAttempt& attempt, std::int32_t downloaded,
                          std::int32_t total) {
  float now = Now();
  attempt.prevRecvTime = now;
  if (now - attempt.prevTime > 1) {
    float kilobytes = static_cast<float>((downloaded - attempt.prevDownloaded) / 1024 + 1);
    attempt.speed = std::max(kilobytes / (now - attempt.prevTime) + 0.5f, 1.0f);
    attempt.prevDownloaded = downloaded;
    attempt.prevTime = now;
  }
  float share = static_cast<float>(downloaded) / static_cast<float>(total);
  upgrade.ShowInfo(fmt::format("Downloading...{0:.1f}% ({1}/{2} KB) ({3} KB/s)", share * 100,
                               static_cast<int>(static_cast<float>(downloaded) / 1024 + 0.5f),
                               static_cast<int>(static_cast<float>(total) / 1024 + 0.5f),
                               static_cast<int>(attempt.speed)));
  upgrade.UpdateProgress(share);
}

// Runs one attempt's downloads to their end, or stops them after 15 seconds without data.
engine::Routine RunDownloads(ResUpgrade& upgrade, std::vector<DownloadItem> items,
                             std::shared_ptr<DownloadAttempt> attempt) {
  attempt->prevDownloaded = 0;
  attempt->prevTime = Now();
  attempt->speed = 0;
  attempt->prevRecvTime = Now();
  if (items.empty()) co_return;
  FileDownloadParallel downloader(
      std::move(items),
      [attempt](std::int32_t) {
        attempt->isFinish = true;
        Log::Info("<color=green>热更完成！</color>");
      },
      [attempt](const std::string& url, const std::string& error) {
        FailAttempt(*attempt, fmt::format("{0}, {1}", error, url));
      },
      [&upgrade, attempt](std::int32_t downloaded, std::int32_t total, const FileDownloadParallel::ItemMap&) {
        ShowDownloadProgress(upgrade, *attempt, downloaded, total);
      });
  try {
    downloader.StartDownload(ParallelCount());
  } catch (const std::invalid_argument& e) {
    FailAttempt(*attempt, e.what());
    co_return;
  }
  while (!attempt->isFinish) {
    co_await engine::NextFrame{};
    if (attempt->isFinish) break;
    if (Now() - attempt->prevRecvTime > kStallSeconds) {
      Log::Info("Haven't receive data for a long time!");
      downloader.StopAllDownloader();
    }
  }
}

// A bad CRC means the staged file is not the pack: it goes, so the retry fetches it from the start.
bool VerifyPacks(const std::vector<AssetObj>& packs) {
  std::vector<fs::path> bad;
  for (const auto& pack : packs) {
    auto path = StagedPack(pack.name);
    std::uint32_t fileCrc = 0;  // an unreadable file counts as the wrong one
    try {
      fileCrc = Crc::Crc32FromFile(path.string());
    } catch (const std::runtime_error& e) {
      Log::Error(e.what());
    }
    if (fileCrc == pack.crc || pack.crc == 0) continue;
    Log::Error(
        fmt::format("Crc校验失败，文件名：{0}，fileCrc：{1}，remoteCrc:{2}", pack.name, fileCrc, pack.crc));
    bad.push_back(path);
  }
  std::error_code ignored;
  for (const auto& path : bad) fs::remove(path, ignored);
  return bad.empty();
}

std::string ManifestName() { return fs::path(VersionManager::downloadedJsonPath()).filename().string(); }

// The resource version a pack is fetched for; none without a remote manifest.
std::optional<std::string> RemoteResVersion() {
  auto remote = VersionManager::remoteVersionInfo();
  return remote ? std::optional<std::string>(remote->resVer) : std::nullopt;
}

// Moves the unpacked top-level files into the persistent directory, the manifest last; nothing
// moves unless the pack brings the manifest of the version it was fetched for.
bool Install(ResUpgrade& upgrade, const fs::path& unzipTemp, const std::string& filepath,
             const std::optional<std::string>& resVer) {
  if (auto problem = PackManifestProblem(unzipTemp, ManifestName(), resVer); !problem.empty()) {
    Log::Error(fmt::format("The upgrade pack {0} is not installed: {1}", filepath, problem));
    return false;
  }
  upgrade.ShowInfo("Copy files...");
  try {
    InstallTopLevelFiles(unzipTemp, PersistentDir(), ManifestName());
    return true;
  } catch (const fs::filesystem_error& e) {
    Log::Error(e.what());
    return false;
  }
}

// A fresh, empty "unzipTemp", whatever stands at its place; false (logged) when it cannot be made.
bool MakeUnpackDirectory(const fs::path& unzipTemp) {
  std::error_code error;
  fs::remove_all(unzipTemp, error);
  if (!error) fs::create_directories(unzipTemp, error);
  if (error)
    Log::Error(fmt::format("Cannot make the unpacking folder {0}: {1}", unzipTemp.string(), error.message()));
  return !error;
}

// Shows each unpacking report on the text line and the bar.
ZipUtility::UnzipProgressFunc ShowUnpacking(ResUpgrade& upgrade) {
  return [&upgrade](float progress, bool) {
    upgrade.ShowInfo(fmt::format("Decompressing files ({0}%)...", static_cast<int>(progress * 100)));
    upgrade.UpdateProgress(progress);
  };
}

// Keeps the controller's count of entries up to date.
ZipUtility::UnzipEntriesFunc CountUnpacking(ResUpgrade& upgrade) {
  return [&upgrade](std::uint64_t unpacked, std::uint64_t listed) {
    upgrade.unpackCount = {UnpackCount::Stage::Running, unpacked, listed};
  };
}

// UnzipFile's work: whether the pack unpacked whole and was installed, so that a caller goes no
// further after one that was not. `resVer` is the resource version the pack was fetched for.
engine::Task<bool> UnpackAndInstall(ResUpgrade& upgrade, std::string filepath,
                                    std::optional<std::string> resVer) {
  upgrade.ShowInfo(Localised("Decompressing files..."));
  const fs::path unzipTemp = PersistentDir() / "unzipTemp";
  bool unpacked = false;
  if (MakeUnpackDirectory(unzipTemp)) {
    try {
      co_await ZipUtility::Unpack(filepath, unzipTemp.string(), ShowUnpacking(upgrade),
                                  CountUnpacking(upgrade));
      unpacked = true;
      upgrade.unpackCount.stage = UnpackCount::Stage::Done;
    } catch (const std::exception& e) {
      Log::Error(e.what());
    }
  }
  const bool installed = unpacked && Install(upgrade, unzipTemp, filepath, resVer);
  if (!installed) Log::Error("Decompressing failed: " + filepath);
  upgrade.ShowInfo("Delete temporary directory...");
  std::error_code ignored;
  fs::remove_all(unzipTemp, ignored);
  co_return installed;
}

}  // namespace

engine::Routine ResUpgrade::DownLoadRes(std::string platformName) {
  Analytics("Patch_Start");
  ReportBootUpEvent(BootUpEventName_UpgradeStart, Milliseconds(swTotal));
  swUpgrade.Restart();
  unpackCount = {};
  auto packs = PackList();
  if (!AllNamesBare(packs)) {
    SelectedUpgradeUrl() = 0;
    ShowRetryWindow(kDownloadFailed);
    co_return;
  }
  UpdateProgress(0);
  engine::Stopwatch swDownload;
  swDownload.Restart();
  Log::Info("<color=green>开始热更资源下载</color>");
  for (std::int32_t attemptNo = 0; attemptNo < maxDownloadTimes; ++attemptNo) {
    auto attempt = std::make_shared<DownloadAttempt>();
    auto items = PrepareAttempt(*attempt, packs, UpgradeBaseUrl(), platformName);
    if (attempt->errMsg.empty()) co_await RunDownloads(*this, std::move(items), attempt);
    if (attempt->errMsg.empty()) break;
    if (attemptNo >= maxDownloadTimes - 1 || UpgradeUrls().empty()) {
      SelectedUpgradeUrl() = 0;
      ShowRetryWindow(kDownloadFailed);
      co_return;
    }
    SelectedUpgradeUrl() = static_cast<std::int32_t>((SelectedUpgradeUrl() + 1) % UpgradeUrls().size());
    Log::Info(fmt::format("change upgrade url, idx:{0}, url:{1}", SelectedUpgradeUrl(), UpgradeBaseUrl()));
  }
  swDownload.Stop();
  Log::Info(
      fmt::format("<color=green>总下载时间:{0:.3f}秒</color>", swDownload.ElapsedMilliseconds() / 1000.0));
  co_await engine::EndOfFrame{};

  ShowInfo("Download completed, check the files...");
  UpdateProgress(1);
  if (!VerifyPacks(packs)) {
    ShowRetryWindow(Localised(kVerifyFailed));
    co_return;
  }
  for (const auto& pack : packs) {
    if (!co_await UnpackAndInstall(*this, StagedPack(pack.name).string(), RemoteResVersion())) {
      ShowRetryWindow(Localised(kVerifyFailed));
      co_return;
    }
  }

  ResourceModule::RemoveTempFiles();
  ShowInfo(Localised("Download successfully, loading scene..."));
  co_await VersionManager::LoadLocalVersionInfo();
  Analytics("Patch_Finish");
  ReportBootUpEvent(BootUpEventName_UpgradeFinish, Milliseconds(swUpgrade));
  swUpgrade.Stop();
}

engine::Routine ResUpgrade::DownLoadRes() {
  std::string platformName = ResourceModule::GetPlatformName().value_or("");
  co_await DownLoadRes(std::move(platformName));
  co_await engine::WaitForSeconds{0.1};
  EnterGame();
}

engine::Routine ResUpgrade::UnzipFile(std::string filepath) {
  if (!co_await UnpackAndInstall(*this, std::move(filepath), RemoteResVersion()))
    ShowRetryWindow(Localised(kVerifyFailed));
}

}  // namespace Runtime
