// QR scanning of 640x480 camera frames, each holding a code (32 frames of different texts, sizes
// and places, taken in turn, so no two frames in a row are alike): the time per frame through the
// scanner (the engine frame that hands the frame over, the reader thread's decode, the frame that
// reports the text; the camera's delivery and the reset for the next scan are not timed), through the
// engine's decoder alone, and ZXing's own ReadBarcode on the same pixels, interleaved in one run; the
// scanner's time from a frame to its report at the app's default frame rate; and the reader thread's
// CPU time while no frame arrives for 2 seconds.
#include <benchmark/benchmark.h>

#include <ZXing/ReadBarcode.h>
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/webcam/qr_decoder.h"
#include "support/bench_engine.h"
#include "support/fed_camera.h"
#include "support/paced_frames.h"
#include "support/qr_picture.h"
#include "ui/EasyWebCamTexture.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 32;

struct Frames {
  std::vector<engine::DecodedImage> pictures;
  std::vector<std::string> texts;
  Frames() {
    for (int i = 0; i < kFrames; ++i) {
      texts.push_back("https://example.test/table/" + std::to_string(1000 + i * 37) +
                      "?seat=" + std::to_string(i % 9));
      const int side = 180 + (i * 23) % 200;
      const int x = (i * 97) % (kWidth - side);
      const int y = (i * 61) % (kHeight - side);
      pictures.push_back(testsupport::QrPicture(texts.back(), kWidth, kHeight, x, y, side));
    }
  }
};

const Frames& TheFrames() {
  static const Frames frames;
  return frames;
}

// Each decode must find its frame's text, or the figures are of failures.
void Check(benchmark::State& state, const std::optional<std::string>& text, int frame) {
  if (text != TheFrames().texts[frame]) state.SkipWithError("a frame's code was not read");
}

void ZXingReadBarcode(benchmark::State& state) {
  const auto& frames = TheFrames();
  int i = 0;
  for (auto _ : state) {
    const auto& picture = frames.pictures[i];
    auto result = ZXing::ReadBarcode(
        ZXing::ImageView(picture.rgba.data(), picture.width, picture.height, ZXing::ImageFormat::RGBX));
    Check(state, result.isValid() ? std::optional(result.text()) : std::nullopt, i);
    i = (i + 1) % kFrames;
  }
}
BENCHMARK(ZXingReadBarcode)->Unit(benchmark::kMillisecond);

void EngineQrDecoder(benchmark::State& state) {
  const auto& frames = TheFrames();
  engine::QrDecoder decoder;
  int i = 0;
  for (auto _ : state) {
    const auto& picture = frames.pictures[i];
    Check(state, decoder.Decode(picture.rgba, picture.width, picture.height), i);
    i = (i + 1) % kFrames;
  }
}
BENCHMARK(EngineQrDecoder)->Unit(benchmark::kMillisecond);

struct ScannerScene {
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Engine& running = bench::FreshEngine("qr", clock);
  std::shared_ptr<testsupport::FedCamera> camera = std::make_shared<testsupport::FedCamera>();
  Runtime::EasyWebCamTexture* scanner = nullptr;
  std::optional<std::string> reported;
  int reports = 0;

  ScannerScene() {
    running.app().setCameraSource(camera);
    engine::GameObject* object = engine::GameObject::Create("Scanner");
    object->transform().sizeDelta = {kWidth, kHeight};
    scanner = object->AddComponent<Runtime::EasyWebCamTexture>().get();
    scanner->onScanCompleted = [this](const std::optional<std::string>& text) {
      reported = text;
      ++reports;
    };
    Frame();
    Frame();
  }
  void Frame() {
    clock->Advance(1.0 / 60);
    running.RunFrame();
  }
};

void ScannerFrame(benchmark::State& state) {
  const auto& frames = TheFrames();
  ScannerScene scene;
  int i = 0;
  for (auto _ : state) {
    // The camera's delivery and the reset that starts the next scan are outside the path timed.
    state.PauseTiming();
    scene.scanner->Reset();
    scene.camera->Feed(frames.pictures[i]);
    state.ResumeTiming();
    scene.Frame();  // handed over
    scene.scanner->isCompleted().wait(0);
    scene.Frame();  // reported
    Check(state, scene.reported, i);
    i = (i + 1) % kFrames;
  }
}
BENCHMARK(ScannerFrame)->Unit(benchmark::kMillisecond);

// At the app's default frame rate: from the camera's frame to the report, the frames paced, as
// many as the scan takes (the wait for the next frame included, as a camera frame meets it).
void ScannerAtDefaultFps(benchmark::State& state) {
  const auto& frames = TheFrames();
  ScannerScene scene;
  bench::FramePacer pacer;
  int i = 0;
  long framesRun = 0;
  for (auto _ : state) {
    scene.scanner->Reset();
    const int reports = scene.reports;
    scene.camera->Feed(frames.pictures[i]);
    const auto start = std::chrono::steady_clock::now();
    do {
      pacer.Wait();
      scene.Frame();
      ++framesRun;
    } while (scene.reports == reports);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    Check(state, scene.reported, i);
    i = (i + 1) % kFrames;
  }
  state.counters["frames_per_scan"] =
      static_cast<double>(framesRun) / static_cast<double>(state.iterations());
}
BENCHMARK(ScannerAtDefaultFps)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

// CPU time so far of every thread but the calling one, in seconds, by thread id.
std::map<std::string, double> OtherThreadsCpu() {
  std::map<std::string, double> cpu;
  const std::string self = std::to_string(gettid());
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return cpu;
  while (dirent* entry = readdir(tasks)) {
    std::string tid = entry->d_name;
    if (tid == "." || tid == ".." || tid == self) continue;
    std::ifstream stat("/proc/self/task/" + tid + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int n = 1; n <= 13 && rest >> field; ++n)
      if (n >= 12) ticks += std::stod(field);
    cpu[tid] = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  closedir(tasks);
  return cpu;
}

void ReaderIdleTwoSeconds(benchmark::State& state) {
  ScannerScene scene;
  double used = 0;
  for (auto _ : state) {
    auto before = OtherThreadsCpu();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (const auto& [tid, seconds] : OtherThreadsCpu()) used += seconds - before[tid];
  }
  state.counters["reader_cpu_ms"] = used * 1000;
}
BENCHMARK(ReaderIdleTwoSeconds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
