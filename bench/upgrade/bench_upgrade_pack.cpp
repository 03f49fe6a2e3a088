// Downloads and installs one upgrade pack with ResUpgrade::DownLoadRes in a headless engine, its
// frames paced at FPS (0, the default: back to back), and prints the seconds from the start of the
// download to the reloaded manifest (what the "BootUp_UpgradeFinish" report measures). Measured as
// a whole process by run.sh (time and peak memory).
//   bench_upgrade_pack [--fps FPS] DATA_DIR UPGRADE_URL SERVED_PACK
// DATA_DIR gets "persistent" (emptied first) and "resources" (with the built-in version.json at
// 1.0.3); SERVED_PACK is the file the server has, read for its manifest entry before the clock starts.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "boot/AppConfiguration.h"
#include "download/Crc.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "upgrade/ResUpgrade.h"
#include "upgrade/VersionManager.h"

namespace {

namespace fs = std::filesystem;

class Upgrade : public Runtime::ResUpgrade {
 public:
  void Start() override {}  // no flow: only the pack routine runs
};

std::shared_ptr<Runtime::VersionInfoObj> RemoteManifest(const fs::path& pack) {
  auto remote = std::make_shared<Runtime::VersionInfoObj>();
  remote->appVer = "1.0.0";
  remote->resVer = "1.0.7";
  remote->lowestResVer = "1.0.0";
  remote->sentientResVer = "1.0.0";
  remote->assets.push_back({pack.filename().string(), Runtime::Crc::Crc32FromFile(pack.string()),
                            static_cast<std::int64_t>(fs::file_size(pack))});
  return remote;
}

}  // namespace

int main(int argc, char** argv) {
  double fps = 0;
  if (argc > 2 && std::string(argv[1]) == "--fps") {
    fps = std::stod(argv[2]);
    argv += 2;
    argc -= 2;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_upgrade_pack [--fps FPS] DATA_DIR UPGRADE_URL SERVED_PACK\n");
    return 2;
  }
  fs::path data = argv[1];
  engine::EngineOptions options;
  options.persistentDir = data / "persistent";
  options.resourceDir = data / "resources";
  options.shippedDir = data / "shipped";
  fs::remove_all(options.persistentDir);
  for (const auto& dir : {options.persistentDir, options.resourceDir, options.shippedDir})
    fs::create_directories(dir);
  auto& engine = engine::Engine::Reset(options);
  engine::Log::SetEnabled(false);
  engine.settings().SetInt(Runtime::ResUpgrade::ReportBootUpEvent_SwitchKey, 0);
  nlohmann::json config = {{"name", "bench"}, {"upgrade_url_list", {argv[2]}}};
  Runtime::AppConfiguration::Instance().LoadFromText(
      nlohmann::json{{"select", 0}, {"configs", {config}}}.dump());
  Runtime::VersionManager::remoteVersionInfo(RemoteManifest(argv[3]));

  auto upgrade = engine::GameObject::Create("Upgrade")->AddComponent<Upgrade>();
  auto local = upgrade->StartCoroutine(Runtime::VersionManager::LoadLocalVersionInfo());
  engine.Run(0, 10, [&] { return local.IsDone(); });
  auto run = upgrade->StartCoroutine(upgrade->DownLoadRes("Android"));
  engine.Run(fps, 600, [&] { return run.IsDone(); });
  auto installed = Runtime::VersionManager::localVersionInfo();
  if (!installed || installed->resVer != "1.0.7") {
    std::fprintf(stderr, "the pack was not installed\n");
    return 1;
  }
  std::printf("%.3f\n", upgrade->swUpgrade.ElapsedSeconds());
  return 0;
}
