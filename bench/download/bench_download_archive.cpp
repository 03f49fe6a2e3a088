// Check values and unpacking against their references, on data that run_archive.sh prepares:
//   $CARDSHELL_BENCH_DATA/big.bin   a large file for Crc32FromFile and zlib's forward crc32()
//   $CARDSHELL_BENCH_DATA/pack.zip  a many-file archive for ZipUtility::UnZip, `unzip -q -o` and
//                                   `bsdtar -xf`
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "download/Crc.h"
#include "download/ZipUtility.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace {

namespace fs = std::filesystem;

fs::path DataDir() {
  const char* dir = std::getenv("CARDSHELL_BENCH_DATA");
  return dir ? fs::path(dir) : fs::path("/tmp/cardshell-bench-archive");
}

bool Require(benchmark::State& state, const fs::path& path) {
  if (fs::exists(path)) return true;
  state.SkipWithError(("missing " + path.string() + " (run bench/download/run_archive.sh)").c_str());
  return false;
}

// The reference: zlib's crc32() over the file read forward in 1 MiB chunks.
void BM_ZlibCrc32Forward(benchmark::State& state) {
  fs::path file = DataDir() / "big.bin";
  if (!Require(state, file)) return;
  std::vector<unsigned char> buffer(1 << 20);
  for (auto _ : state) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    std::setvbuf(in.get(), nullptr, _IONBF, 0);
    uLong crc = crc32(0, nullptr, 0);
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get()))
      crc = crc32(crc, buffer.data(), static_cast<uInt>(n));
    benchmark::DoNotOptimize(crc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file)));
}
BENCHMARK(BM_ZlibCrc32Forward)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Crc32FromFile(benchmark::State& state) {
  fs::path file = DataDir() / "big.bin";
  if (!Require(state, file)) return;
  for (auto _ : state) benchmark::DoNotOptimize(Runtime::Crc::Crc32FromFile(file.string()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file)));
}
BENCHMARK(BM_Crc32FromFile)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Host : engine::Component {};

// A fresh, empty output directory for each pass, made outside the timed part.
fs::path FreshOutput(benchmark::State& state, const std::string& name) {
  state.PauseTiming();
  fs::path out = DataDir() / name;
  fs::remove_all(out);
  fs::create_directories(out);
  state.ResumeTiming();
  return out;
}

// Unpacking inside the engine, one entry per frame, the frames back to back (argument 0) or paced
// at that frame rate.
void BM_UnZip(benchmark::State& state) {
  fs::path archive = DataDir() / "pack.zip";
  if (!Require(state, archive)) return;
  engine::EngineOptions options;
  options.persistentDir = DataDir() / "engine" / "persistent";
  options.shippedDir = DataDir() / "engine" / "shipped";
  options.resourceDir = DataDir() / "engine" / "resources";
  for (const auto& dir : {options.persistentDir, options.shippedDir, options.resourceDir})
    fs::create_directories(dir);
  auto& engine = engine::Engine::Reset(options);
  auto host = engine::GameObject::Create("Unzip")->AddComponent<Host>();
  for (auto _ : state) {
    fs::path out = FreshOutput(state, "out-unzip-routine");
    auto routine = host->StartCoroutine(Runtime::ZipUtility::UnZip(archive.string(), out.string()));
    engine.Run(static_cast<double>(state.range(0)), 0, [&] { return routine.IsDone(); });
  }
  engine::Engine::Reset(engine::EngineOptions{});
}
// Frames back to back; the app's default 60 fps (one entry a frame: 2,000 entries take 33 s).
BENCHMARK(BM_UnZip)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UnZip)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A peer on the same archive, into an empty directory too: the shell command `line` makes for the
// archive and the directory (both quoted).
using ToolLine = std::string (*)(const std::string& archive, const std::string& out);
void UnpackTool(benchmark::State& state, const std::string& name, ToolLine line) {
  fs::path archive = DataDir() / "pack.zip";
  if (!Require(state, archive)) return;
  for (auto _ : state) {
    fs::path out = FreshOutput(state, "out-" + name);
    if (std::system(line("'" + archive.string() + "'", "'" + out.string() + "'").c_str()) != 0)
      state.SkipWithError((name + " failed").c_str());
  }
}

// Info-ZIP's unzip (an inflate of its own), and libarchive's bsdtar (zlib's).
void BM_UnzipTool(benchmark::State& state) {
  UnpackTool(state, "unzip", [](const std::string& archive, const std::string& out) {
    return "unzip -q -o " + archive + " -d " + out;
  });
}
BENCHMARK(BM_UnzipTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
void BM_BsdtarTool(benchmark::State& state) {
  UnpackTool(state, "bsdtar", [](const std::string& archive, const std::string& out) {
    return "bsdtar -xf " + archive + " -C " + out;
  });
}
BENCHMARK(BM_BsdtarTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
