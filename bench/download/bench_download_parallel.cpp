// Downloads files with FileDownloadParallel in a headless engine, its frames paced at FPS (0, the
// default: back to back), and prints the wall time. Measured as a whole process by run_download.sh
// (time and peak memory).
//   bench_download_parallel [--fps FPS] OUT_DIR PARALLEL URL...
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "download/FileDownloadParallel.h"
#include "engine/engine.h"
#include "engine/log.h"

int main(int argc, char** argv) {
  double fps = 0;
  if (argc > 2 && std::string(argv[1]) == "--fps") {
    fps = std::stod(argv[2]);
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s [--fps FPS] OUT_DIR PARALLEL URL...\n", argv[0]);
    return 2;
  }
  std::filesystem::path out = argv[1];
  int parallel = std::stoi(argv[2]);
  std::vector<Runtime::DownloadItem> items;
  for (int i = 3; i < argc; ++i) {
    std::string url = argv[i];
    std::string name = url.substr(url.rfind('/') + 1);
    std::filesystem::remove(out / name);
    items.push_back({name, url, (out / name).string(), 0, 0});
  }
  engine::Log::SetEnabled(false);
  auto& engine = engine::Engine::Get();
  bool done = false;
  std::string failure;
  auto start = std::chrono::steady_clock::now();
  Runtime::FileDownloadParallel run(
      items, [&](std::int32_t) { done = true; },
      [&](const std::string& url, const std::string& error) {
        if (failure.empty()) failure = url + ": " + error;
        done = true;
      },
      nullptr);
  run.StartDownload(parallel);
  engine.Run(fps, 120, [&] { return done; });
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!failure.empty()) {
    std::fprintf(stderr, "failed: %s\n", failure.c_str());
    return 1;
  }
  std::printf("%.3f\n", seconds);
  return 0;
}
