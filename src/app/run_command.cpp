#include "app/run_command.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/cli_summaries.h"
#include "app/cli_validators.h"
#include "app/commands/content_dir.h"
#include "app/commands/host_options.h"
#include "app/content_server.h"
#include "app/demo_setup.h"
#include "app/embedded_demo.h"
#include "app/exit_status.h"
#include "app/interrupt_flag.h"
#include "app/log_file.h"
#include "app/log_lines.h"
#include "app/progress_bar.h"
#include "app/run_summary.h"
#include "app/scenes.h"
#include "app/scratch_dir.h"
#include "app/screen_capture.h"
#include "app/screen_size.h"
#include "app/upgrade_progress_view.h"
#include "boot/AppMain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/web_client.h"
#include "engine/webcam/folder_frame_source.h"
#include "localization/LocalizationManager.h"
#include "lua/binding/LuaHostBindings.h"
#include "sdk/NativeInterface.h"
#include "upgrade/ResUpgrade.h"

namespace app {
namespace fs = std::filesystem;

namespace {

engine::EngineOptions EngineOptionsFor(const RunOptions& options, const fs::path& appDir,
                                       const fs::path& dataDir) {
  auto platform = engine::ParsePlatform(options.platform);
  if (!platform) throw CLI::ValidationError("--platform", "unknown platform " + options.platform);
  engine::EngineOptions engineOptions;
  engineOptions.persistentDir = dataDir;
  engineOptions.platform = *platform;
  engineOptions.resourceDir = appDir / "resources";
  engineOptions.shippedDir = appDir / "shipped";
  fs::create_directories(dataDir);
  return engineOptions;
}

// An app directory brings its own build configuration: the embedded one is the demo's, and would
// boot another app's directory against the demo's servers.
void RequireAppConfig(const fs::path& appDir) {
  const auto config = appDir / "resources" / "appconfig.json";
  if (!fs::is_regular_file(config))
    throw std::runtime_error("no " + config.string() + ": an app directory needs its build configuration");
}

// The log goes to standard error, or to the file given; standard output carries only results.
// On a terminal the progress bar shares standard error with the log.
struct LogRoute {
  std::unique_ptr<LogFile> file;
  std::unique_ptr<ProgressBar> bar;
  ~LogRoute() { engine::Log::SetSink(StderrLogSink()); }
};

std::unique_ptr<LogRoute> RouteLog(const std::string& logFile) {
  auto route = std::make_unique<LogRoute>();
  // JSON lines are for programs: no bar among them.
  if (ProgressBar::Wanted(stderr) && CurrentLogFormat() == LogFormat::Text)
    route->bar = std::make_unique<ProgressBar>(stderr);
  if (!logFile.empty()) {
    route->file = std::make_unique<LogFile>(logFile, "--log");
  } else if (route->bar) {
    engine::Log::SetSink([bar = route->bar.get(), colour = ColourWanted(stderr)](engine::LogLevel level,
                                                                                 std::string_view line) {
      bar->Print(
          FormatLogLine({LogFormat::Text, true, colour}, level, line, std::chrono::system_clock::now()));
    });
  }
  return route;
}

// Draws the upgrade scene's bar and text line while the scene shows them.
void ShowUpgradeProgress(ProgressBar* bar) {
  if (!bar) return;
  for (auto& upgrade : engine::Engine::Get().world().FindObjectsOfType<Runtime::ResUpgrade>()) {
    if (!upgrade->imageProgress || !upgrade->textProgressInfo) continue;
    if (upgrade->imageProgress->gameObject()->activeInHierarchy()) {
      auto view = UpgradeProgressView(upgrade->imageProgress->value(), upgrade->textProgressInfo->text(),
                                      upgrade->unpackCount);
      bar->Show(view.value, view.text);
    } else {
      bar->ShowText(upgrade->textProgressInfo->text());
    }
  }
}

}  // namespace

std::string BootResult::Line() const {
  if (interrupted) return "interrupted";
  if (gameEnded) return "game ended";
  if (!outcome) return "timed out";
  using Kind = Runtime::BootOutcome::Kind;
  switch (outcome->kind) {
    case Kind::EnteredGame:
      return "entered game";
    case Kind::RetryWindow:
      return "retry window: " + outcome->detail;
    case Kind::StoreUpdate:
      return "store update: " + outcome->detail;
    case Kind::Quit:
      return "quit";
    case Kind::GameFailed:
      return "game failed: " + outcome->detail;
  }
  return "";
}

int BootResult::ExitCode() const {
  if (interrupted) return kExitInterrupted;
  if (gameEnded) return kExitOk;
  if (!outcome) return kExitTimedOut;
  using Kind = Runtime::BootOutcome::Kind;
  switch (outcome->kind) {
    case Kind::EnteredGame:
      return kExitOk;
    case Kind::RetryWindow:
      return kExitRetryWindow;
    case Kind::StoreUpdate:
      return kExitStoreUpdate;
    case Kind::Quit:
      return kExitQuit;
    case Kind::GameFailed:
      return kExitGameFailed;
  }
  return kExitFailed;
}

BootResult RunApp(const RunOptions& options) {
  InterruptFlag interrupt;  // from the start: a Ctrl-C during the set-up stops the first frame
  std::unique_ptr<ScratchDir> scratch;
  if (options.dataDir.empty()) scratch = std::make_unique<ScratchDir>("cardshell-data");
  auto dataDir = scratch ? scratch->path() : fs::path(options.dataDir);
  auto log = RouteLog(options.logFile);
  // Without an app directory the embedded demo boots against its own content server.
  std::unique_ptr<DemoSetup> demo;
  if (options.appDir.empty()) {
    demo = std::make_unique<DemoSetup>();
    engine::Log::Info("this is the embedded demo (no --app given): its content server is at " +
                      demo->serverUrl() + ", its boot-report service at " + demo->reportServer().Url("/"));
  }
  auto appDir = demo ? demo->appDir() : fs::path(options.appDir);
  if (!demo) RequireAppConfig(appDir);

  Runtime::RegisterLuaHostBindings();  // before the game's Lua environment is made
  auto& engine = engine::Engine::Reset(EngineOptionsFor(options, appDir, dataDir));
  engine.app().setFallbackResources(DemoResource);
  if (!options.cameraDir.empty())
    engine.app().setCameraSource(std::make_shared<engine::FolderFrameSource>(options.cameraDir));
  ConfigureHostLanguage(options.language.empty() ? DefaultHostLanguage() : options.language);
  ConfigureHostSignIn();
  ConfigureHostPhotoLibrary(dataDir / "Pictures");
  Runtime::LocalizationManager::Instance().SetSystemLanguageSource(
      [] { return NativeInterface::GetLanguage(); });
  if (auto size = ParseScreenSize(options.screen)) engine.screen().SetResolution(size->width, size->height);
  std::unique_ptr<ScreenCapture> capture;
  auto sceneName = [&engine] { return engine.world().activeScene().name(); };
  if (!options.captureDir.empty()) {
    capture = std::make_unique<ScreenCapture>(options.captureDir);
    engine.screenDrawn().Add([&] { capture->Take(engine.screen(), sceneName()); });
  }
  // Frames back to back are drawn at a display's rate, not each one: nobody sees more. Without a
  // capture nobody sees any: the screen is drawn only for the game's own readers (a screenshot),
  // and holds no pixels until one asks.
  if (options.fps == 0) engine.renderer().setMinInterval(1.0 / 60);
  engine.renderer().setDrawsOnlyWhenAsked(!capture);
  RegisterScenes();
  engine.world().LoadSceneNow(kSplashScene);
  UpgradeAutopilot autopilot(options.onUpdate, options.retries);
  BootResult result;
  // The stages the summary times: the splash, the upgrade scene's flow, then the game.
  StageClock stages;
  stages.Begin("splash");
  bool upgradeBegun = false;
  // The files downloaded and installed are counted from folder walks, each frame for the staging
  // folder: only a run asked for its summary pays for them.
  const bool counting = !options.summary.empty();
  const auto before = counting ? FolderSnapshot::Of(dataDir) : FolderSnapshot{};
  FolderSnapshot staged;  // the staging folder at its largest: the pack goes once installed
  result.summary.versionBefore = LocalResourceVersion(dataDir, appDir);
  engine.frameStarted().Add([&] {
    autopilot.Tick();
    ShowUpgradeProgress(log->bar.get());
    if (counting && upgradeBegun) staged.KeepLargest(FolderSnapshot::Of(dataDir / "Temp"));
    if (!upgradeBegun && !engine.world().FindObjectsOfType<Runtime::ResUpgrade>().empty()) {
      upgradeBegun = true;
      stages.Begin("upgrade");
    }
  });
  // The first outcome the autopilot does not answer ends the boot; past the hand-over, the game
  // goes on unless the run stops there.
  auto ends = [&](const Runtime::BootOutcome& outcome) {
    return options.until == RunUntil::Entered || outcome.kind != Runtime::BootOutcome::Kind::EnteredGame;
  };
  Runtime::BootOutcomeListener listener([&](const Runtime::BootOutcome& outcome) {
    if (autopilot.Answers(outcome) || (result.outcome && ends(*result.outcome))) return;
    result.outcome = outcome;
    if (outcome.kind == Runtime::BootOutcome::Kind::EnteredGame) stages.Begin("game");
  });
  auto end = engine.Run(options.fps, options.timeoutSeconds,
                        [&] { return interrupt.raised() || (result.outcome && ends(*result.outcome)); });
  result.interrupted = interrupt.raised();
  // A run that stops at the hand-over does not start the game in the frames that follow.
  if (result.outcome && result.outcome->kind == Runtime::BootOutcome::Kind::EnteredGame)
    for (auto& appMain : engine.world().FindObjectsOfType<Runtime::AppMain>()) appMain->StopAllCoroutines();
  // Reports still on their way (the hand-over's among them) are let finish, briefly.
  if (end == engine::Engine::RunEnd::Stopped && !result.interrupted)
    engine.Run(options.fps, 2, [] { return engine::WebClient::Get().active() == 0; });
  if (options.inGame && result.outcome && result.outcome->kind == Runtime::BootOutcome::Kind::EnteredGame)
    options.inGame();
  if (capture) {
    engine.DrawScreenNow();
    capture->Finish(engine.screen(), sceneName());
  }
  engine::Engine::Reset(engine::EngineOptions{});
  // Servers wait for kept-alive connections when they stop; ours are not needed any more.
  engine::WebClient::Get().CloseIdleConnections();
  bool entered = result.outcome && !ends(*result.outcome);
  if (log->bar)
    log->bar->Finish(entered ||
                     (result.outcome && result.outcome->kind == Runtime::BootOutcome::Kind::EnteredGame));
  if (end == engine::Engine::RunEnd::Quit) {
    // The game ends by quitting the app; before the hand-over an app may quit without saying why.
    result.gameEnded = entered;
    if (!result.outcome) result.outcome = Runtime::BootOutcome{Runtime::BootOutcome::Kind::Quit, ""};
  } else if (entered) {
    result.outcome.reset();  // the game was still running
  }
  stages.End();
  result.summary.stageSeconds = stages.seconds();
  result.summary.versionAfter = LocalResourceVersion(dataDir, appDir);
  // Said plainly, so that a run without --summary still tells that its update went in.
  if (!result.summary.versionAfter.empty() && result.summary.versionAfter != result.summary.versionBefore)
    engine::Log::Info("resources " + result.summary.versionBefore + " → " + result.summary.versionAfter +
                      " installed");
  if (counting) {
    staged.KeepLargest(FolderSnapshot::Of(dataDir / "Temp"));
    CountChanges(result.summary, before, staged, FolderSnapshot::Of(dataDir));
  }
  return result;
}

void AddRunCommand(CLI::App& root) {
  auto options = std::make_shared<RunOptions>();
  auto* run = root.add_subcommand("run", CommandSummary("run"));
  run->footer(
      "Exit status and last line of standard output:\n"
      "  0 game ended (or entered game, with --until entered)\n"
      "  1 failed (the reason on standard error)\n"
      "  2 usage error\n"
      "  3 retry window: TEXT\n"
      "  4 store update: URL\n"
      "  5 timed out\n"
      "  6 game failed: TEXT (the script bundle or the entry script \"main\" failed)\n"
      "  7 quit (the app quit before the game: a broken configuration)\n"
      "  130 interrupted (Ctrl-C or SIGTERM)");
  run->add_option(
         "--app", options->appDir,
         "Application directory: built-in text resources in DIR/resources, shipped files in DIR/shipped")
      ->check(CLI::ExistingDirectory);
  run->add_option("--data", options->dataDir,
                  "Persistent data directory (default: a temporary one); its Pictures folder is the "
                  "photo library a picked picture comes from (the newest one)");
  run->add_option("--platform", options->platform,
                  "Platform the app runs on (Android, iOS, OSX, Windows, WebGL, Linux, Editor; any case)")
      ->check(PlatformName())
      ->capture_default_str();
  run->add_option("--fps", options->fps, "Frame rate; 0 runs frames back to back")
      ->check(AtLeast(0))
      ->capture_default_str();
  run->add_option("--timeout", options->timeoutSeconds,
                  "Give up after this many seconds of real time (0: never)")
      ->check(AtLeast(0))
      ->capture_default_str();
  run->add_option("--log", options->logFile, "Write the log to FILE instead of standard error");
  run->add_option(
      "--language", options->language,
      "System language the host layer reports, such as zh_CN or th_TH (default: from the locale)");
  run->add_option("--on-update", options->onUpdate,
                  "How the update dialog is answered: now, later or close. A forced update offers only now, "
                  "which then answers it; the log says the answer given was overridden")
      ->transform(NamedChoice({{"now", static_cast<int>(UpdateAnswer::Now)},
                               {"later", static_cast<int>(UpdateAnswer::Later)},
                               {"close", static_cast<int>(UpdateAnswer::Close)}}))
      ->default_str("now");
  run->add_option("--retries", options->retries,
                  "Press the retry window's retry this many times before giving up")
      ->check(AtLeast(0))
      ->capture_default_str();
  run->add_option("--camera", options->cameraDir,
                  "Folder of PNG and JPEG pictures the camera delivers, one per frame in name order, "
                  "starting over after the last")
      ->check(CLI::ExistingDirectory);
  run->add_option(
         "--summary", options->summary,
         "json: before the last line, print the boot's summary as one JSON object: version_before and "
         "version_after (the local resource version), downloaded files and bytes (what the staging "
         "folder \"Temp\" grew by), installed_files (the data directory's files new or changed, staging "
         "left out), stage_seconds (splash, upgrade, game) and the outcome (the last line)")
      ->check(CLI::IsMember({"json"}));
  run->add_option("--until", options->until,
                  "Stop when the game ends (ended), or at the hand-over to the game (entered)")
      ->transform(NamedChoice(
          {{"ended", static_cast<int>(RunUntil::Ended)}, {"entered", static_cast<int>(RunUntil::Entered)}}))
      ->default_str("ended");
  run->add_option("--screen", options->screen, "Screen size in pixels, WIDTHxHEIGHT (default: 1280x720)")
      ->check(CLI::Validator(ScreenSizeError, "WIDTHxHEIGHT", "screen size"));
  run->add_option("--capture", options->captureDir,
                  "Write a PNG of the screen into DIR whenever it is drawn anew, and one at the end "
                  "(NNNN-SCENE.png, the last NNNN-SCENE-end.png)");
  run->callback([options] {
    BootResult result;
    RunTool("run", [&] { result = RunApp(*options); });
    if (options->summary == "json") {
      result.summary.outcome = result.Line();
      std::cout << result.summary.ToJson() << "\n";
    }
    std::cout << result.Line() << std::endl;
    if (result.ExitCode() != 0) throw CLI::RuntimeError(result.ExitCode());
  });
}

}  // namespace app
