#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace engine {

class FrameSource;

enum class RuntimePlatform {
  Android,
  IPhonePlayer,
  OSXPlayer,
  WindowsPlayer,
  WebGLPlayer,
  LinuxPlayer,
  OSXEditor,
  WindowsEditor,
  LinuxEditor,
};

// "Android", "iOS", "OSX", "Windows", "WebGL", "Linux", "Editor" (and the enumerator names).
std::optional<RuntimePlatform> ParsePlatform(std::string_view name);

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the app asks of the platform: quitting, web addresses, notices, directories, built-in texts.
class App {
 public:
  using ResourceSource = std::function<std::optional<std::string>(std::string_view name)>;

  App(std::filesystem::path persistentDir, std::filesystem::path shippedDir, RuntimePlatform platform);

  void Quit();
  bool quitRequested() const { return quitRequested_; }

  void OpenURL(const std::string& url);
  const std::vector<std::string>& openedURLs() const { return openedURLs_; }
  Event<const std::string&>& urlOpened() { return urlOpened_; }

  // The platform's low-memory notice; the runtime or a test raises it.
  Event<>& lowMemory() { return lowMemory_; }
  void NotifyLowMemory() { lowMemory_.Raise(); }
  Event<bool>& focusChanged() { return focusChanged_; }
  Event<bool>& pauseChanged() { return pauseChanged_; }

  NetworkReachability internetReachability() const { return reachability_; }
  void setInternetReachability(NetworkReachability reachability) { reachability_ = reachability; }

  // Without a trailing slash, as the platform gives them.
  const std::filesystem::path& persistentDataPath() const { return persistentDir_; }
  const std::filesystem::path& streamingAssetsPath() const { return shippedDir_; }
  RuntimePlatform platform() const { return platform_; }

  // A built-in text resource by name, with or without its extension ("version" finds
  // "version.json"): first in the resource directory, then in the fallback source.
  std::optional<std::string> LoadTextResource(std::string_view name) const;
  void setResourceDirectory(std::filesystem::path dir) { resourceDir_ = std::move(dir); }
  void setFallbackResources(ResourceSource source) { fallback_ = std::move(source); }

  // The device camera textures play; none by default (a texture then shows nothing new).
  const std::shared_ptr<FrameSource>& cameraSource() const { return cameraSource_; }
  void setCameraSource(std::shared_ptr<FrameSource> source) { cameraSource_ = std::move(source); }

 private:
  std::filesystem::path persistentDir_;
  std::filesystem::path shippedDir_;
  std::filesystem::path resourceDir_;
  RuntimePlatform platform_;
  ResourceSource fallback_;
  std::shared_ptr<FrameSource> cameraSource_;
  bool quitRequested_ = false;
  std::vector<std::string> openedURLs_;
  Event<const std::string&> urlOpened_{"urlOpened handler"};
  Event<> lowMemory_{"lowMemory handler"};
  Event<bool> focusChanged_{"focusChanged handler"};
  Event<bool> pauseChanged_{"pauseChanged handler"};
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
