// The demo's lobby screen at 1280 x 720 as the game shows it (the home backdrop, its gradient
// title, the tab bar and the room list with five rooms, from the demo's own templates), drawn by
// whole engine frames on one core:
// - a frame where the list scrolls by one unit (every room moves: the screen is drawn again);
// - a frame where one room's seat count changes (one text laid out and rasterized again);
// - a frame where nothing changed, and the same frame with the renderer off (what the renderer's
//   check costs is the difference);
// - the floor of any full redraw: clearing the 1280 x 720 pixels.
// Each back to back and paced at the app's default frame rate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/clone.h"
#include "engine/engine.h"
#include "engine/template.h"
#include "engine/text.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_objects.h"
#include "support/bench_engine.h"
#include "support/paced_frames.h"
#include "ui/GradientText.h"

namespace {

nlohmann::json DemoTemplate(const std::string& name) {
  std::ifstream file(std::string(CARDSHELL_DEMO_SOURCE) + "/bundles/login_res/" + name + ".json");
  nlohmann::json tree = nlohmann::json::parse(file);
  // The game's scripted views are not part of the picture: the rooms are placed here.
  std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& node) {
    if (node.contains("components")) {
      auto& components = node["components"];
      components.erase(std::remove_if(components.begin(), components.end(),
                                      [](const nlohmann::json& c) {
                                        std::string type = c.value("type", "");
                                        return type.rfind("Runtime.", 0) == 0 ||
                                               type.rfind("engine.snap_scroll", 0) == 0;
                                      }),
                       components.end());
    }
    if (node.contains("children"))
      for (auto& child : node["children"]) strip(child);
  };
  strip(tree);
  return tree;
}

struct Lobby {
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::GameObject* rooms = nullptr;
  std::vector<engine::Text*> seats;

  Lobby() {
    bench::FreshEngine("render", clock);
    auto* canvas = engine::UiObject("Canvas", nullptr, {1280, 720}, {0, 0});
    engine::AddDesignCanvas(*canvas, {1280, 720});
    auto* home = engine::UiCover("Home", canvas);
    engine::AddPlainImage(*home, {0.04f, 0.2f, 0.13f, 1});
    auto* title = engine::UiObject("Title", home, {900, 120}, {0, 200});
    engine::AddLabel(*title, "cardshell", 96, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter,
                     engine::FontStyle::Bold);
    title->AddComponent<Runtime::GradientText>();
    engine::Instantiate(DemoTemplate("LobbyTabs"), canvas);
    rooms = engine::Instantiate(DemoTemplate("LobbyRooms"), canvas).get();
    engine::GameObject* cell = rooms->FindChild("RoomCell").get();
    for (int i = 0; i < 5; ++i) {
      auto copy = engine::Instantiate(*cell, rooms);
      copy->SetActive(true);
      copy->transform().anchoredPosition = {0, 150 - 100.0f * static_cast<float>(i)};
      copy->FindChild("Name")->GetComponent<engine::Text>()->setText("Room " + std::to_string(i + 1));
      auto* seat = copy->FindChild("Seats")->GetComponent<engine::Text>().get();
      seat->setText("6 seats");
      seats.push_back(seat);
    }
    Frame();
  }
  void Frame() {
    clock->Advance(1.0 / 60);
    engine::Engine::Get().RunFrame();
  }
};

Lobby& TheLobby() {
  static Lobby lobby;
  return lobby;
}

void Count(benchmark::State& state, std::uint64_t drawnBefore) {
  auto drawn = engine::Engine::Get().renderer().framesDrawn() - drawnBefore;
  state.counters["drawn_per_frame"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
  state.counters["fps_one_core"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void ScrolledFrame(benchmark::State& state) {
  Lobby& lobby = TheLobby();
  engine::Engine::Get().renderer().setEnabled(true);
  auto before = engine::Engine::Get().renderer().framesDrawn();
  float step = 1;
  bench::Frames(state, [&] {
    for (auto& child : lobby.rooms->children()) child->transform().anchoredPosition.y += step;
    step = -step;
    lobby.Frame();
  });
  Count(state, before);
}
BENCHMARK(ScrolledFrame)->Apply(bench::BackToBack)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrolledFrame)->Apply(bench::AtDefaultFps)->Unit(benchmark::kMillisecond);

void OneTextChangedFrame(benchmark::State& state) {
  Lobby& lobby = TheLobby();
  engine::Engine::Get().renderer().setEnabled(true);
  auto before = engine::Engine::Get().renderer().framesDrawn();
  int n = 0;
  bench::Frames(state, [&] {
    lobby.seats[static_cast<std::size_t>(n % 5)]->setText(std::to_string(n % 10) + " seats");
    ++n;
    lobby.Frame();
  });
  Count(state, before);
}
BENCHMARK(OneTextChangedFrame)->Apply(bench::BackToBack)->Unit(benchmark::kMillisecond);
BENCHMARK(OneTextChangedFrame)->Apply(bench::AtDefaultFps)->Unit(benchmark::kMillisecond);

void UnchangedFrame(benchmark::State& state) {
  Lobby& lobby = TheLobby();
  engine::Engine::Get().renderer().setEnabled(true);
  lobby.Frame();
  auto before = engine::Engine::Get().renderer().framesDrawn();
  bench::Frames(state, [&] { lobby.Frame(); });
  Count(state, before);
}
BENCHMARK(UnchangedFrame)->Apply(bench::BackToBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnchangedFrame)->Apply(bench::AtDefaultFps)->Unit(benchmark::kMicrosecond);

void UnchangedFrameRendererOff(benchmark::State& state) {
  Lobby& lobby = TheLobby();
  engine::Engine::Get().renderer().setEnabled(false);
  auto before = engine::Engine::Get().renderer().framesDrawn();
  bench::Frames(state, [&] { lobby.Frame(); });
  Count(state, before);
  engine::Engine::Get().renderer().setEnabled(true);
}
BENCHMARK(UnchangedFrameRendererOff)->Apply(bench::BackToBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnchangedFrameRendererOff)->Apply(bench::AtDefaultFps)->Unit(benchmark::kMicrosecond);

void ClearScreen(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(1280 * 720 * 4);
  int fill = 0;
  bench::Frames(state, [&] {
    std::memset(pixels.data(), ++fill & 0xff, pixels.size());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  });
}
BENCHMARK(ClearScreen)->Apply(bench::BackToBack)->Unit(benchmark::kMillisecond);
BENCHMARK(ClearScreen)->Apply(bench::AtDefaultFps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
