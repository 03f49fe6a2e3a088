// Loading 200 bundles, each with two dependencies, from disk through AssetBundleManager on unpaced
// frames and on frames paced at the app's default rate, against reading and inflating the same
// archives with minizip in one loop. Each repetition writes fresh files, runs the three (in turns
// of order) and the medians are compared.
//   bench_bundles [REPETITIONS]   (default 11)
#include <unzip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/bundle_writer.h"
#include "engine/dependency_table.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/routine_host.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceModule.h"
#include "support/frame_pacer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBundles = 200;
constexpr std::size_t kContent = 64 * 1024;

std::string Name(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "b%03d.unity3d", i);
  return name;
}

// Half words, half random bytes: archives that compress about as content bundles do.
std::string Content(std::mt19937& random) {
  std::string text;
  while (text.size() < kContent / 2) text += "card" + std::to_string(random() % 1000) + " shell ";
  text.resize(kContent / 2);
  while (text.size() < kContent) text.push_back(static_cast<char>(random()));
  return text;
}

void WriteBundle(const fs::path& path, const std::string& name, engine::AssetKind kind,
                 const std::string& asset, const std::string& bytes) {
  engine::BundleWriter writer(name);
  writer.Add(asset, kind, bytes);
  auto data = writer.Write();
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(data.data(), 1, data.size(), out);
  std::fclose(out);
}

// Bundle i needs i+1 and i+2; the last two need the two base bundles, which need nothing.
struct Fileset {
  fs::path dir;
  std::vector<std::string> top;    // the 200 that are asked for
  std::vector<fs::path> archives;  // every bundle file but the manifest
};

Fileset WriteFresh(const fs::path& dir, unsigned seed) {
  fs::create_directories(dir / "shipped");
  fs::create_directories(dir / "persistent");
  std::mt19937 random(seed);
  Fileset files{dir, {}, {}};
  engine::DependencyTable table;
  auto add = [&](const std::string& name) {
    auto path = dir / "shipped" / name;
    WriteBundle(path, name, engine::AssetKind::Text, "data.bin", Content(random));
    files.archives.push_back(path);
  };
  for (int i = 0; i < kBundles; ++i) {
    files.top.push_back(Name(i));
    table[Name(i)] = {i + 1 < kBundles ? Name(i + 1) : "base0.unity3d",
                      i + 2 < kBundles ? Name(i + 2) : "base1.unity3d"};
    add(Name(i));
  }
  add("base0.unity3d");
  add("base1.unity3d");
  WriteBundle(dir / "shipped" / "Android.unity3d", "Android.unity3d", engine::AssetKind::Manifest,
              "AssetBundleManifest", engine::DependencyTableJson(table));
  return files;
}

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Frames back to back (fps 0) or paced at `fps`.
void RunFramesUntil(const std::function<bool()>& done, int fps) {
  bench::FramePacer pacer(fps > 0 ? fps : bench::kDefaultFps);
  while (!done()) {
    if (fps > 0) pacer.Wait();
    engine::Engine::Get().RunFrame();
  }
}

// Through the facade, on the app object's resource module, with the manifest preloaded first.
double LoadThroughManager(const Fileset& files, int fps) {
  engine::EngineOptions options;
  options.shippedDir = files.dir / "shipped";
  options.persistentDir = files.dir / "persistent";
  auto& engine = engine::Engine::Reset(options);
  Runtime::AssetBundleManager::Reset();
  engine::GameObject::Create("AppMain")->AddComponent<Runtime::ResourceModule>();
  engine::RoutineHost host;
  auto preload = host.StartCoroutine(Runtime::AssetBundleManager::PreloadManifest());
  RunFramesUntil([&] { return preload.IsDone(); }, 0);

  auto start = Clock::now();
  std::vector<std::shared_ptr<Runtime::AssetBundleLoader>> loaders;
  for (const auto& name : files.top) loaders.push_back(Runtime::AssetBundleManager::LoadAssetBundle(name));
  RunFramesUntil(
      [&] {
        return std::all_of(loaders.begin(), loaders.end(), [](const auto& l) { return l->IsCompleted(); });
      },
      fps);
  double seconds = Seconds(start);
  for (const auto& loader : loaders)
    if (!loader->IsSuccess()) std::fprintf(stderr, "failed: %s\n", loader->Url().c_str()), std::exit(1);
  for (const auto& loader : loaders) Runtime::AssetBundleManager::UnloadAssetBundle(loader);
  Runtime::ResourceModule::GC(true);
  engine.RunFrame();
  return seconds;
}

// Every entry of every archive read to its end (so minizip checks its CRC), one file after another.
double InflateWithMinizip(const Fileset& files) {
  auto start = Clock::now();
  std::vector<char> buffer(256 * 1024);
  std::size_t total = 0;
  for (const auto& path : files.archives) {
    unzFile zip = unzOpen64(path.c_str());
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
      unz_file_info64 info;
      unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
      std::string entry;
      entry.reserve(info.uncompressed_size);
      unzOpenCurrentFile(zip);
      for (int n; (n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;)
        entry.append(buffer.data(), static_cast<std::size_t>(n));
      if (unzCloseCurrentFile(zip) != UNZ_OK) std::fprintf(stderr, "bad %s\n", path.c_str()), std::exit(1);
      total += entry.size();
    }
    unzClose(zip);
  }
  if (total < files.archives.size() * kContent) std::exit(1);
  return Seconds(start);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int repetitions = argc > 1 ? std::atoi(argv[1]) : 11;
  engine::Log::SetEnabled(false);
  auto root = fs::temp_directory_path() / ("cardshell-bench-bundles-" + std::to_string(::getpid()));
  std::vector<double> ours, paced, minizip;
  const std::vector<std::function<void(const Fileset&)>> contenders = {
      [&](const Fileset& files) { ours.push_back(LoadThroughManager(files, 0)); },
      [&](const Fileset& files) { paced.push_back(LoadThroughManager(files, bench::kDefaultFps)); },
      [&](const Fileset& files) { minizip.push_back(InflateWithMinizip(files)); }};
  std::uintmax_t bytes = 0;
  for (int rep = 0; rep < repetitions; ++rep) {
    auto files = WriteFresh(root / std::to_string(rep), static_cast<unsigned>(rep + 1));
    bytes = 0;
    for (const auto& path : files.archives) bytes += fs::file_size(path);
    for (std::size_t n = 0; n < contenders.size(); ++n)
      contenders[(n + static_cast<std::size_t>(rep)) % contenders.size()](files);
    fs::remove_all(files.dir);
  }
  fs::remove_all(root);
  engine::Engine::Reset(engine::EngineOptions{});
  double a = Median(ours) * 1000, p = Median(paced) * 1000, b = Median(minizip) * 1000;
  std::printf(
      "%d bundles of %zu KiB content (+2 bases), two dependencies each, %.1f MiB of archives, %d "
      "repetitions\n",
      kBundles, kContent / 1024, static_cast<double>(bytes) / (1 << 20), repetitions);
  std::printf("%-34s %10s %10s %8s\n", "", "manager ms", "minizip ms", "ratio");
  std::printf("%-34s %10.2f %10.2f %8.2f  (target <= 1.50)\n", "load all from disk, --fps 0", a, b, a / b);
  std::printf("%-34s %10.2f %10.2f %8.2f\n", "load all from disk, default 60 fps", p, b, p / b);
  return 0;
}
