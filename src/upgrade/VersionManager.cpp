#include "upgrade/VersionManager.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/web_request.h"
#include "resources/ChangedAssets.h"
#include "resources/ResourceModule.h"
#include "upgrade/AssetDiff.h"
#include "upgrade/VersionNumber.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;
using engine::Log;

struct State {
  std::shared_ptr<VersionInfoObj> local;
  std::shared_ptr<VersionInfoObj> remote;
  std::shared_ptr<DiffrenceAssets> difference;
  bool hasNewAppVersion = false;
  bool hasNewResVersion = false;
  bool hasError = false;
};

State& S() {
  static State state;
  return state;
}

// A broken local manifest reads as an empty one: its resource version then counts as 0.0.0, so a
// built-in manifest replaces a broken downloaded one and the upgrade is fetched again.
std::shared_ptr<VersionInfoObj> ReadLocalManifest(const std::string& text, const std::string& source) {
  try {
    return std::make_shared<VersionInfoObj>(VersionInfoObj::Parse(text));
  } catch (const std::invalid_argument& e) {
    Log::Error(fmt::format("{0} is not a valid version manifest, read as empty: {1}", source, e.what()));
    return std::make_shared<VersionInfoObj>();
  }
}

// The bundles of an upgrade lie at the top of the persistent directory, beside its version.json.
void DeleteDownloadedContent(const std::string& downloadedJson) {
  std::vector<std::string> bundles;
  for (const auto& entry : fs::directory_iterator(engine::Engine::Get().app().persistentDataPath()))
    if (entry.is_regular_file() && entry.path().string().ends_with(".unity3d"))
      bundles.push_back(entry.path().string());
  for (const auto& bundle : bundles) ResourceModule::DelFile(bundle);
  ResourceModule::DelFile(downloadedJson);
}

// The fetch has no total time-out; a server that stops sending would hold the boot for ever, so
// it ends after this long without data, as the pack download's stall check does.
constexpr double kFetchStallSeconds = 15;

void FetchFailed(const std::string& error, long code) {
  S().hasError = true;
  Log::Info("CheckVersion " + error + " Code: " + std::to_string(code));
}

engine::Routine FetchRemoteVersionInfo(std::string versionUrl) {
  Log::Info("get remote version info, url:" + versionUrl);
  std::optional<engine::WebRequest> request;
  try {
    request.emplace(engine::WebRequest::Get(versionUrl));
    request->setStallTimeout(kFetchStallSeconds);
  } catch (const std::invalid_argument& e) {
    // Not an http(s) address (an empty upgrade address list, say): a failed fetch.
    FetchFailed(e.what(), 0);
    co_return;
  }
  co_await request->Send();
  if (!request->error().empty()) {
    FetchFailed(request->error(), request->responseCode());
    co_return;
  }
  VersionManager::remoteVersionInfoJsonStr = request->text();
  Log::Info(fmt::format("remoteVersionInfo:{0}", VersionManager::remoteVersionInfoJsonStr));
}

// A remote manifest that cannot be read fails the check as a failed fetch would. Its text is
// dropped so that the next check fetches it again. `source` says where the text came from.
bool ReadRemoteManifest(const std::string& source) {
  auto& text = VersionManager::remoteVersionInfoJsonStr;
  try {
    S().remote = std::make_shared<VersionInfoObj>(VersionInfoObj::Parse(text));
    return true;
  } catch (const std::invalid_argument& e) {
    S().remote = nullptr;
    S().hasError = true;
    text.clear();
    Log::Error(fmt::format("The version manifest {0} is not valid: {1}", source, e.what()));
    return false;
  }
}

void CompareVersions(const VersionInfoObj& remote, const VersionInfoObj& local) {
  // The same two numbers are reused: a resVer without three parts keeps the appVer values.
  VersionNumber remoteNumber(remote.appVer);
  VersionNumber localNumber(local.appVer);
  if (remoteNumber > localNumber) S().hasNewAppVersion = true;
  remoteNumber.Init(remote.resVer);
  localNumber.Init(local.resVer);
  if (remoteNumber > localNumber) S().hasNewResVersion = true;
  Log::Info(fmt::format("CheckVersion appVer, remote:{0}, local:{1}", remote.appVer, local.appVer));
  Log::Info(fmt::format("CheckVersion resVer, remote:{0}, local:{1}", remote.resVer, local.resVer));
}

}  // namespace

std::shared_ptr<VersionInfoObj> VersionManager::localVersionInfo() { return S().local; }
void VersionManager::localVersionInfo(std::shared_ptr<VersionInfoObj> info) { S().local = std::move(info); }
std::shared_ptr<VersionInfoObj> VersionManager::remoteVersionInfo() { return S().remote; }
void VersionManager::remoteVersionInfo(std::shared_ptr<VersionInfoObj> info) { S().remote = std::move(info); }

bool VersionManager::HasNewAppVersion() { return S().hasNewAppVersion; }
bool VersionManager::HasNewResVersion() { return S().hasNewResVersion; }
bool VersionManager::HasError() { return S().hasError; }

std::string VersionManager::downloadedJsonPath() {
  return engine::Engine::Get().app().persistentDataPath().string() + "/version.json";
}

std::shared_ptr<DiffrenceAssets> VersionManager::NewDiffrenceAssets() { return S().difference; }

engine::Routine VersionManager::LoadLocalVersionInfo() {
  auto path = downloadedJsonPath();
  auto downloadedText = ResourceModule::ReadAllString2(path);
  // Built-in text resources load at once; there is nothing to wait for.
  auto builtInText = engine::Engine::Get().app().LoadTextResource("version");
  auto builtIn = builtInText ? ReadLocalManifest(*builtInText, "The built-in version.json") : nullptr;
  if (!downloadedText || downloadedText->empty()) {
    S().local = builtIn;
    co_return;
  }
  S().local = ReadLocalManifest(*downloadedText, path);
  if (builtIn && VersionNumber(builtIn->resVer) > VersionNumber(S().local->resVer)) {
    // The app was replaced by a newer build: what was downloaded for the old one goes.
    S().local = builtIn;
    DeleteDownloadedContent(path);
  }
}

engine::Routine VersionManager::CheckVersion(std::string versionUrl) {
  // Each check reports its own outcome: an earlier failed fetch must not fail a check whose
  // manifest text arrived since with the remote configuration.
  S().hasError = false;
  co_await LoadLocalVersionInfo();
  if (!S().local) {
    S().hasError = true;
    Log::Error("No found local version info.");
    co_return;
  }
  const bool fetched = remoteVersionInfoJsonStr.empty();
  if (fetched) {
    co_await FetchRemoteVersionInfo(versionUrl);
    if (S().hasError) co_return;
  }
  if (!ReadRemoteManifest(fetched ? "from " + versionUrl : "of the remote configuration")) co_return;
  CompareVersions(*S().remote, *S().local);
}

bool VersionManager::IsTooLow() {
  if (!S().remote || !S().local) return false;
  const auto& local = S().local->resVer;
  const auto& lowest = S().remote->lowestResVer;
  Log::Info(fmt::format("IsTooLow, local:{0}, remote lowest:{1}", local, lowest));
  return VersionNumber(lowest) > VersionNumber(local);
}

bool VersionManager::IsSentientUpgrade() {
  if (!S().remote || !S().local) return false;
  return VersionNumber(S().remote->sentientResVer) > VersionNumber(S().local->resVer);
}

std::string VersionManager::UpgradePackName() {
  auto remote = S().remote ? S().remote->resVer : std::string();
  return fmt::format("{0}_{1}.zip", GetResVersion(), remote);
}

std::optional<AssetObj> VersionManager::GetUpgradePackInfo() {
  auto name = UpgradePackName();
  if (S().remote)
    for (const auto& asset : S().remote->assets)
      if (asset.name == name) return asset;
  Log::Error(fmt::format("{0} NOT found in remote configuration.", name));
  return std::nullopt;
}

void VersionManager::SaveNewVersionFile() {
  if (!S().remote) {
    // Nothing to save; the installed manifest stays as it is.
    Log::Error("SaveNewVersionFile: there is no remote version info.");
    return;
  }
  // Replaced in one step: a reader never finds a half-written manifest.
  engine::WriteFileAtomically(downloadedJsonPath(), S().remote->ToJsonText());
  S().difference = nullptr;
  S().local = S().remote;
}

engine::Routine VersionManager::GetDifferenceAssets(DifferenceFunc func) {
  auto result = std::make_shared<DiffrenceAssets>();
  S().difference = result;
  // The bundle loader fetches what this comparison names as changed.
  ChangedAssets::Install(&VersionManager::AssetHasNewVersion);
  if (!S().local || !S().remote) co_return;
  // The manifests as they are now: replacing them during the comparison does not disturb it.
  const AssetDiff diff(S().local->assets);
  auto remoteAssets = S().remote->assets;
  auto count = static_cast<float>(remoteAssets.size());
  for (std::size_t i = 0; i < remoteAssets.size(); ++i) {
    const auto& asset = remoteAssets[i];
    if (diff.Differs(asset)) result->Add(asset);
    if (func) func(static_cast<float>(i + 1) / count, false);
    co_await engine::EndOfFrame();
  }
  result->Finish();
  if (func) func(1, true);
  S().difference = result;
}

std::string VersionManager::GetResVersion() { return S().local ? S().local->resVer : "0.0.0"; }

std::string VersionManager::GetAppVersion() { return S().local ? S().local->appVer : ""; }

bool VersionManager::AssetHasNewVersion(const std::string& name) {
  return S().difference && S().difference->assetDic.contains(name);
}

void VersionManager::SetRemoteVersionInfoJsonStr(const std::string& json) { remoteVersionInfoJsonStr = json; }

void VersionManager::Reset() {
  S() = State();
  remoteVersionInfoJsonStr.clear();
}

}  // namespace Runtime
