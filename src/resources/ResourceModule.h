#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/MonoSingleton.h"
#include "engine/app.h"
#include "engine/routine.h"
#include "resources/Bytes.h"
#include "resources/FileMode.h"
#include "resources/FishResModule.h"
#include "resources/ResLoaderDelegate.h"
#include "resources/ResType.h"

namespace Runtime {

class AssetBundleLoader;

// Names every file the app reads or writes outside the engine's asset system (static operations),
// and is the resource-module component on the persistent app object: the host of every loader
// routine, the once-a-second trigger of the loader collection, and the module sets, which load and
// unload the bundles of whole app modules.
class ResourceModule : public Pattern::MonoSingleton<ResourceModule> {
 public:
  // Progress of a module load, from above 0 to 1.
  using LoadModuleResFunc = std::function<void(float progress)>;

  // Seconds between two collection checks.
  static constexpr float GCCheckInternal = 1;

  void Start() override;
  void Update() override;

  // The loaders' collection, then the engine's unloading of assets that nothing holds.
  static void GC(bool force);

  // The bundles loaded through the module sets, each holding one reference.
  static inline std::map<ResType, std::shared_ptr<AssetBundleLoader>> loaderDic;
  // The types pushed for the next module load or unload.
  static inline std::vector<ResType> loadList;
  // Each module's bundles; nothing in the host fills them.
  static inline std::vector<ResType> sceneResList, logonResList, hallResList, commonResList;

  static void PushResModule(FishResModule m);
  // Routine: loads every type in loadList, one after the other, then empties it.
  static engine::Routine LoadModuleRes(LoadModuleResFunc func);
  // Releases the bundles of the types in loadList, empties it and collects at once.
  static void UnLoadModuleRes();
  // Back to the state at the start of a run: no bundles held, empty lists.
  static void ResetModuleSets();

  // Both roots end with "/".
  static std::string GetPersistentDataPath();
  static std::string GetStreamingAssetsPath();

  // Back-slashes become "/", and a root ("/" of an absolute path) is removed.
  static std::string GetRelativePath(const std::string& path);
  static std::string GetDownloadStoragePath(const std::string& relativePath);
  // "file://" + the downloaded copy while updates are on and it exists, else the shipped path.
  static std::string GetResourceFullPath(const std::string& relativePath);
  static std::string GetUpgradeFullPath(const std::string& relativePath);

  static void SaveFile(const std::string& relativePath, const Bytes& bytes);
  static void SaveFile(const std::string& fullPath, const Bytes& bytes, FileMode mode, FileAccess access);
  static void SaveTempFile(const std::string& relativePath, const Bytes& bytes);
  static void RemoveTempFiles();
  static void DelFile(const std::string& fullPath);

  // Absent when no file exists at the path.
  static std::optional<Bytes> ReadAllBytes2(const std::string& fullPath);
  static std::optional<Bytes> ReadAllBytes(const std::string& relativePath);
  // `encoding` absent means UTF-8, the only text encoding the app's files use.
  static std::optional<std::string> ReadAllString2(const std::string& fullPath,
                                                   const std::optional<std::string>& encoding = std::nullopt);
  static std::optional<std::string> ReadAllString(const std::string& relativePath,
                                                  const std::optional<std::string>& encoding = std::nullopt);

  static std::optional<std::string> GetPlatformName();
  static std::optional<std::string> GetPlatformForAssetBundles(engine::RuntimePlatform platform);

 private:
  static std::string ChosenCopy(const std::string& relativePath);
  static engine::Task<> DoLoadAssetBundle(ResType res, ResLoaderDelegate loadCB);
  static bool DoUnloadAssetBundle(ResType res);

  float GCElapsedCheckTime = 0;
};

}  // namespace Runtime
