#pragma once

#include <optional>
#include <string>

#include "boot/MonoSingleton.h"
#include "engine/app.h"
#include "resources/Bytes.h"
#include "resources/FileMode.h"

namespace Runtime {

// Names every file the app reads or writes outside the engine's asset system (static operations),
// and is the resource-module component on the persistent app object.
class ResourceModule : public Pattern::MonoSingleton<ResourceModule> {
 public:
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
};

}  // namespace Runtime
