#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/routine.h"
#include "upgrade/AssetObj.h"
#include "upgrade/DiffrenceAssets.h"
#include "upgrade/VersionInfoObj.h"

namespace Runtime {

// Progress of GetDifferenceAssets: (share of the remote assets compared, whether it is done).
using DifferenceFunc = std::function<void(float progress, bool isCompleted)>;

// The local and remote version manifests and what their comparison found. The state lives for the
// whole run; the flags, once set, stay set.
class VersionManager {
 public:
  VersionManager() = delete;

  // Absent until loaded.
  static std::shared_ptr<VersionInfoObj> localVersionInfo();
  static void localVersionInfo(std::shared_ptr<VersionInfoObj> info);
  static std::shared_ptr<VersionInfoObj> remoteVersionInfo();
  static void remoteVersionInfo(std::shared_ptr<VersionInfoObj> info);

  static bool HasNewAppVersion();
  static bool HasNewResVersion();
  static bool HasError();

  // The persistent data directory followed by "/version.json": the manifest of the installed
  // upgrade.
  static std::string downloadedJsonPath();
  static std::shared_ptr<DiffrenceAssets> NewDiffrenceAssets();

  // The remote manifest as JSON text; filled from the remote configuration document, or by
  // CheckVersion's fetch when empty.
  static inline std::string remoteVersionInfoJsonStr;

  // Routine: the local manifest is the downloaded one, unless the built-in one has a higher resource
  // version (a newer app build), which then replaces it and clears the downloaded bundles.
  static engine::Routine LoadLocalVersionInfo();
  // Routine: loads the local manifest, fetches the remote one when its text is not known yet, and
  // sets the flags. HasError tells whether it failed.
  static engine::Routine CheckVersion(std::string versionUrl);

  // The local resources are below the remote lowest version: no update in place.
  static bool IsTooLow();
  // The remote offers an update the user is asked about first.
  static bool IsSentientUpgrade();
  // "{local resVer}_{remote resVer}.zip"; an absent local manifest counts as 0.0.0.
  static std::string UpgradePackName();
  // The remote manifest's entry for the upgrade pack, or none (logged).
  static std::optional<AssetObj> GetUpgradePackInfo();

  // Writes the remote manifest as the downloaded one and makes it the local one.
  static void SaveNewVersionFile();
  // Routine: compares the remote assets with the local ones by CRC, one per frame, into
  // NewDiffrenceAssets; `func` hears the progress.
  static engine::Routine GetDifferenceAssets(DifferenceFunc func);

  // The local resVer, or "0.0.0" without a local manifest.
  static std::string GetResVersion();
  // The local appVer, or empty text.
  static std::string GetAppVersion();
  // The last comparison lists the asset as changed.
  static bool AssetHasNewVersion(const std::string& name);
  static void SetRemoteVersionInfoJsonStr(const std::string& json);

  // Back to the state at the start of a run (a new engine, tests).
  static void Reset();
};

}  // namespace Runtime
