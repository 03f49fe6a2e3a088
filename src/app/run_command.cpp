#include "app/run_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/commands/host_options.h"
#include "app/embedded_demo.h"
#include "app/scenes.h"
#include "boot/AppMain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "localization/LocalizationManager.h"
#include "sdk/NativeInterface.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// A persistent directory for a run that was given none.
class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/cardshell-data-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot create a temporary data directory");
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

engine::EngineOptions EngineOptionsFor(const RunOptions& options, const fs::path& dataDir) {
  auto platform = engine::ParsePlatform(options.platform);
  if (!platform) throw CLI::ValidationError("--platform", "unknown platform " + options.platform);
  engine::EngineOptions engineOptions;
  engineOptions.persistentDir = dataDir;
  engineOptions.platform = *platform;
  if (!options.appDir.empty()) {
    engineOptions.resourceDir = fs::path(options.appDir) / "resources";
    engineOptions.shippedDir = fs::path(options.appDir) / "shipped";
  }
  fs::create_directories(dataDir);
  return engineOptions;
}

// The log goes to standard error, or to the file given; standard output carries only results.
std::unique_ptr<std::ofstream> RouteLog(const std::string& logFile) {
  if (logFile.empty()) return nullptr;
  auto out = std::make_unique<std::ofstream>(logFile, std::ios::app);
  if (!*out) throw CLI::ValidationError("--log", "cannot write " + logFile);
  engine::Log::SetSink([stream = out.get()](engine::LogLevel, std::string_view line) {
    *stream << line << '\n';
    stream->flush();
  });
  return out;
}

bool GameStarted() {
  auto* appMain = engine::Engine::Get().world().Find("AppMain");
  auto* component = appMain ? appMain->GetComponent<Runtime::AppMain>() : nullptr;
  return component && component->IsPreloaded();
}

}  // namespace

BootEnd RunApp(const RunOptions& options) {
  std::unique_ptr<ScratchDir> scratch;
  if (options.dataDir.empty()) scratch = std::make_unique<ScratchDir>();
  auto dataDir = scratch ? scratch->path() : fs::path(options.dataDir);
  auto logFile = RouteLog(options.logFile);

  auto& engine = engine::Engine::Reset(EngineOptionsFor(options, dataDir));
  engine.app().setFallbackResources(DemoResource);
  ConfigureHostLanguage(options.language.empty() ? DefaultHostLanguage() : options.language);
  Runtime::LocalizationManager::Instance().SetSystemLanguageSource(
      [] { return NativeInterface::GetLanguage(); });
  RegisterScenes();
  engine.world().LoadSceneNow(kSplashScene);
  auto end = engine.Run(options.fps, options.timeoutSeconds, GameStarted);
  engine::Engine::Reset(engine::EngineOptions{});
  if (logFile) engine::Log::SetSink(engine::Log::StderrSink());

  switch (end) {
    case engine::Engine::RunEnd::Stopped:
      return BootEnd::EnteredGame;
    case engine::Engine::RunEnd::Quit:
      return BootEnd::Quit;
    default:
      return BootEnd::TimedOut;
  }
}

void AddRunCommand(CLI::App& root) {
  auto options = std::make_shared<RunOptions>();
  auto* run =
      root.add_subcommand("run", "Boot the app in the headless engine (the embedded demo by default)");
  run->add_option(
         "--app", options->appDir,
         "Application directory: built-in text resources in DIR/resources, shipped files in DIR/shipped")
      ->check(CLI::ExistingDirectory);
  run->add_option("--data", options->dataDir, "Persistent data directory (default: a temporary one)");
  run->add_option("--platform", options->platform,
                  "Platform the app runs on (Android, iOS, OSX, Windows, WebGL, Editor)")
      ->capture_default_str();
  run->add_option("--fps", options->fps, "Frame rate; 0 runs frames back to back")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  run->add_option("--timeout", options->timeoutSeconds,
                  "Give up after this many seconds of real time (0: never)")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  run->add_option("--log", options->logFile, "Write the log to FILE instead of standard error");
  run->add_option(
      "--language", options->language,
      "System language the host layer reports, such as zh_CN or th_TH (default: from the locale)");
  run->callback([options] {
    auto end = RunApp(*options);
    switch (end) {
      case BootEnd::EnteredGame:
        std::cout << "entered game" << std::endl;
        return;
      case BootEnd::Quit:
        std::cout << "quit" << std::endl;
        throw CLI::RuntimeError(1);
      case BootEnd::TimedOut:
        std::cout << "timed out" << std::endl;
        throw CLI::RuntimeError(5);
    }
  });
}

}  // namespace app
