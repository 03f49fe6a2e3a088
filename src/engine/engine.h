#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/app.h"
#include "engine/asset_store.h"
#include "engine/clock.h"
#include "engine/event.h"
#include "engine/lua_state.h"
#include "engine/main_thread.h"
#include "engine/render/renderer.h"
#include "engine/routine.h"
#include "engine/screen.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/event_system.h"
#include "engine/workers.h"
#include "engine/world.h"

namespace engine {

struct EngineOptions {
  std::shared_ptr<Clock> clock;         // a SteadyClock when empty
  std::filesystem::path persistentDir;  // writable app data; settings live below it
  std::filesystem::path shippedDir;     // read-only files shipped with the app
  std::filesystem::path resourceDir;    // built-in text resources
  RuntimePlatform platform = RuntimePlatform::Android;
};

// The running engine: time, the world of objects, routines, tweens, settings and app services.
// One exists at a time; Reset replaces it (tests start each case with a fresh one). It belongs to
// the main thread (the one that made the first engine): Get and Reset throw std::logic_error on any
// other, whose work reaches the engine through MainThreadQueue::Process().
class Engine {
 public:
  static Engine& Get();
  static Engine& Reset(EngineOptions options);

  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  World& world() { return world_; }
  EventSystem& eventSystem() { return eventSystem_; }
  // The screen's size and pixels (1280 x 720 until set).
  Screen& screen() { return screen_; }
  // Draws the canvases into the screen after each frame's UI rebuild, when something changed.
  render::Renderer& renderer() { return renderer_; }
  // Draws what changed since the last drawing at once, whatever the renderer's interval: for a
  // reader of the screen's pixels (a capture) that must see the frame as it stands.
  void DrawScreenNow();
  CanvasUpdateRegistry& canvasUpdates() { return canvasUpdates_; }
  Scheduler& scheduler() { return scheduler_; }
  Tweens& tweens() { return tweens_; }
  Settings& settings() { return settings_; }
  App& app() { return app_; }
  // The loaded asset bundles and the assets they left behind.
  AssetStore& assets() { return assets_; }
  // Background threads for reading, inflating and decoding; stopped when the engine ends.
  Workers& workers() { return workers_; }
  // The process's queue (it outlives the engine): other threads post to it, never through Get().
  MainThreadQueue& mainThread() { return MainThreadQueue::Process(); }
  // The Lua state, closed after the world when the engine is replaced.
  LuaState& lua() { return lua_; }
  const Clock& clock() const { return *clock_; }

  // Raised at the start of every frame, after queued main-thread work (network pumps hook here).
  Event<>& frameStarted() { return frameStarted_; }
  // Raised after the renderer drew the screen anew (not on frames where nothing changed).
  Event<>& screenDrawn() { return screenDrawn_; }

  // One frame: time, queued work, frame hooks, Start/Update, routines, tweens, LateUpdate, the UI
  // rebuild, the GUI pass (OnGUI), drawing the screen, end-of-frame routines, destructions and scene
  // loads.
  void RunFrame();

  enum class RunEnd { Quit, Stopped, TimedOut };
  // Runs frames until the app quits, `stop` holds or `timeoutSeconds` of real time pass (0: none).
  // With fps > 0 frames are paced to that rate; 0 runs them back to back. `beforeFrame` runs
  // before each frame begins (a caller that drives the clock moves it there).
  RunEnd Run(double fps, double timeoutSeconds, const std::function<bool()>& stop = {},
             const std::function<void()>& beforeFrame = {});

 private:
  void DrawScreen(bool force);
  explicit Engine(EngineOptions options);
  void Shutdown();

  std::shared_ptr<Clock> clock_;
  Time time_;
  // Before the routines and the world, so that it is closed after them whichever way the engine
  // ends. Handles dropped on other threads post to the process's queue, which outlives it.
  LuaState lua_;
  Scheduler scheduler_;
  Screen screen_;
  World world_;
  EventSystem eventSystem_{world_};
  CanvasUpdateRegistry canvasUpdates_;
  render::Renderer renderer_;
  Tweens tweens_;
  Settings settings_;
  App app_;
  AssetStore assets_;
  Workers workers_;
  Event<> frameStarted_{"frameStarted hook"};
  Event<> screenDrawn_{"screenDrawn hook"};
  bool quitNotified_ = false;
};

}  // namespace engine
