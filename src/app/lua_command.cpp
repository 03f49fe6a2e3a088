#include "app/lua_command.h"

#include <lua.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli_summaries.h"
#include "app/cli_validators.h"
#include "app/frame_step.h"
#include "app/log_file.h"
#include "app/scratch_dir.h"
#include "boot/AppConfiguration.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "lua/binding/LuaHostBindings.h"
#include "lua/components/LuaCoroutineRunner.h"
#include "lua/components/LuaRoutine.h"
#include "lua/host/LuaEngine.h"

namespace app {
namespace fs = std::filesystem;

namespace {

struct LuaOptions {
  std::string file;
  std::vector<std::string> args;
  double fps = 60;
  double step = 0;
  double timeoutSeconds = 0;
  std::string logFile;
  std::string appDir;
};

// The script's arguments as the standalone interpreter gives them: the global `arg` (the file at
// 0) and the chunk's `...`. Modules next to the file are found by `require`.
void PrepareEnvironment(lua_State* L, const LuaOptions& options) {
  lua_createtable(L, static_cast<int>(options.args.size()), 1);
  lua_pushstring(L, options.file.c_str());
  lua_seti(L, -2, 0);
  for (size_t i = 0; i < options.args.size(); ++i) {
    lua_pushstring(L, options.args[i].c_str());
    lua_seti(L, -2, static_cast<lua_Integer>(i + 1));
  }
  lua_setglobal(L, "arg");
  auto dir = fs::absolute(options.file).parent_path().string();
  lua_getglobal(L, LUA_LOADLIBNAME);
  lua_getfield(L, -1, "path");
  lua_pushfstring(L, "%s/?.lua;%s", dir.c_str(), lua_tostring(L, -1));
  lua_setfield(L, -3, "path");
  lua_pop(L, 2);
}

// The file's chunk; absent, with the error printed, when it cannot load.
std::optional<engine::LuaRef> LoadScript(lua_State* L, const std::string& file) {
  if (luaL_loadfile(L, file.c_str()) != LUA_OK) {
    std::cerr << "cardshell lua: " << lua_tostring(L, -1) << std::endl;
    lua_pop(L, 1);
    return std::nullopt;
  }
  return engine::LuaRef::Pop(L);
}

// Runs the file as the first routine on a LuaCoroutineRunner; frames go on until every Lua
// routine has ended or the app quits. Returns the exit status.
int RunLuaFile(const LuaOptions& options) {
  ScratchDir data("cardshell-lua");
  std::optional<LogFile> log;
  if (!options.logFile.empty()) log.emplace(options.logFile, "--log");
  FrameStep step(options.step);
  engine::EngineOptions engineOptions;
  engineOptions.clock = step.clock();
  engineOptions.persistentDir = data.path();
  engineOptions.shippedDir = fs::current_path();
  if (!options.appDir.empty()) {
    engineOptions.resourceDir = fs::path(options.appDir) / "resources";
    engineOptions.shippedDir = fs::path(options.appDir) / "shipped";
  }
  Runtime::RegisterLuaHostBindings();
  auto& engine = engine::Engine::Reset(engineOptions);
  // The build configuration, as the app reads it at boot, for the scripts that ask for it.
  if (engine.app().LoadTextResource("appconfig.json")) Runtime::AppConfiguration::Instance().Load();
  Runtime::LuaEngine::InitLuaEnv();
  lua_State* L = Runtime::LuaEngine::LuaEnv();
  PrepareEnvironment(L, options);
  int status = 0;
  if (auto script = LoadScript(L, options.file)) {
    auto runner = engine::GameObject::Create("LuaRunner")->AddComponent<Runtime::LuaCoroutineRunner>();
    std::optional<std::string> failure;
    runner->RunLuaRoutine(
        *script, [&](const std::string& error) { failure = error; }, options.args);
    // The file's first part ran at start-up, as a frame of its own: what it destroyed or the
    // scene it loaded takes effect at that frame's end, before the first frame, as it would after
    // any other part.
    engine.world().EndFrame();
    auto end = engine.Run(
        step ? 0 : options.fps, options.timeoutSeconds,
        [&] { return failure || Runtime::LuaCoroutineRunner::Running() == 0; },
        [&] { step.BeforeFrame(engine); });
    if (failure) {
      std::cerr << "cardshell lua: " << *failure << std::endl;
      status = 1;
    } else if (end == engine::Engine::RunEnd::TimedOut) {
      std::cerr << "cardshell lua: timed out" << std::endl;
      status = 5;
    }
  } else {
    status = 1;
  }
  engine::Engine::Reset(engine::EngineOptions{});
  return status;
}

}  // namespace

void AddLuaCommand(CLI::App& root) {
  auto options = std::make_shared<LuaOptions>();
  auto* lua = root.add_subcommand("lua", CommandSummary("lua"));
  lua->footer(
      "Exit status: 0 the file ran to its end (or quit the app), 1 it failed (its error and "
      "traceback on standard error), 2 usage error.");
  lua->add_option("file", options->file, "The Lua file; the arguments after it (ARGS...) are the script's")
      ->required()
      ->check(CLI::ExistingFile);
  lua->add_option("--fps", options->fps, "Frame rate; 0 runs frames back to back")
      ->check(AtLeast(0))
      ->capture_default_str();
  lua->add_option("--step", options->step,
                  "Every frame advances the clock by exactly SECONDS (or by the script's "
                  "engine.Time.captureDeltaTime), frames back to back, each once the background jobs "
                  "are done: a run that plays the same every time (0: real time)")
      ->check(AtLeast(0))
      ->type_name("SECONDS")
      ->excludes("--fps");
  lua->add_option("--app", options->appDir,
                  "Application directory as run takes it: built-in text resources in DIR/resources "
                  "(with appconfig.json, the build configuration), shipped files in DIR/shipped "
                  "(default: the current directory's files are the shipped ones)")
      ->check(CLI::ExistingDirectory);
  lua->add_option("--log", options->logFile, "Write the log to FILE instead of standard error")
      ->type_name("FILE");
  lua->add_option("--timeout", options->timeoutSeconds,
                  "Give up after this many seconds of real time (0: never)")
      ->check(AtLeast(0))
      ->capture_default_str();
  // What follows the file is the script's: the global arg and the chunk's `...`.
  lua->prefix_command();
  lua->callback([options, lua] {
    options->args = lua->remaining();
    int status = RunLuaFile(*options);
    if (status != 0) throw CLI::RuntimeError(status);
  });
}

}  // namespace app
