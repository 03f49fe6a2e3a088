#include "engine/engine.h"

#include <chrono>
#include <thread>

#include "engine/guard.h"
#include "engine/log.h"

namespace engine {
namespace {

std::unique_ptr<Engine>& Current() {
  static std::unique_ptr<Engine> current;
  return current;
}

std::filesystem::path SettingsFile(const std::filesystem::path& persistentDir) {
  // Below the top level, which belongs to downloaded resources.
  return persistentDir.empty() ? std::filesystem::path() : persistentDir / ".engine" / "settings.json";
}

}  // namespace

Engine& Engine::Get() {
  RequireMainThread("Engine::Get()");
  auto& current = Current();
  if (!current) current.reset(new Engine(EngineOptions{}));
  return *current;
}

Engine& Engine::Reset(EngineOptions options) {
  RequireMainThread("Engine::Reset()");
  auto& current = Current();
  // The old engine stays current while its objects are destroyed: their hooks may ask for it.
  if (current) current->Shutdown();
  current.reset(new Engine(std::move(options)));
  return *current;
}

Engine::Engine(EngineOptions options)
    : clock_(options.clock ? options.clock : std::make_shared<SteadyClock>()),
      time_(*clock_),
      settings_(SettingsFile(options.persistentDir)),
      app_(options.persistentDir, options.shippedDir, options.platform) {
  app_.setResourceDirectory(options.resourceDir);
}

Engine::~Engine() = default;

void Engine::Shutdown() {
  tweens_.KillAll();
  world_.DestroyAll();
  scheduler_.Clear();
  // Running jobs finish first, so that nothing they deliver is left to reach the next engine.
  workers_.Stop();
  // Work queued for this engine does not carry over to the next one; it is dropped here, on the
  // main thread.
  MainThreadQueue::Process().Discard();
  assets_.Clear();
  lua_.Close();
}

void Engine::DrawScreen(bool force) {
  bool drawn = false;
  Guarded("drawing the screen",
          [&] { drawn = renderer_.Render(world_, screen_, assets_, clock_->Now(), force); });
  if (drawn) screenDrawn_.Raise();
}

void Engine::DrawScreenNow() { DrawScreen(true); }

void Engine::RunFrame() {
  time_.BeginFrame();
  scheduler_.BeginFrame(time_.time(), time_.frameCount());
  eventSystem_.BeginFrame();
  mainThread().Drain();
  frameStarted_.Raise();
  world_.StartAndUpdate();
  scheduler_.Tick(Scheduler::Phase::Update);
  tweens_.Update(static_cast<float>(time_.deltaTime()));
  world_.LateUpdate();
  canvasUpdates_.PerformUpdate();
  world_.GuiPass();
  DrawScreen(false);
  scheduler_.Tick(Scheduler::Phase::EndOfFrame);
  world_.EndFrame();
}

Engine::RunEnd Engine::Run(double fps, double timeoutSeconds, const std::function<bool()>& stop,
                           const std::function<void()>& beforeFrame) {
  using namespace std::chrono;
  auto start = steady_clock::now();
  auto frameLength = fps > 0 ? duration<double>(1.0 / fps) : duration<double>(0);
  auto nextFrame = start;
  while (true) {
    if (beforeFrame) beforeFrame();
    RunFrame();
    if (app_.quitRequested()) {
      if (!quitNotified_) {
        quitNotified_ = true;
        world_.NotifyQuit();
      }
      return RunEnd::Quit;
    }
    if (stop && stop()) return RunEnd::Stopped;
    auto now = steady_clock::now();
    if (timeoutSeconds > 0 && duration<double>(now - start).count() >= timeoutSeconds)
      return RunEnd::TimedOut;
    if (fps > 0) {
      nextFrame += duration_cast<steady_clock::duration>(frameLength);
      if (nextFrame > now) {
        std::this_thread::sleep_until(nextFrame);
      } else {
        nextFrame = now;  // behind: do not try to catch up with a burst of frames
      }
    }
  }
}

}  // namespace engine
