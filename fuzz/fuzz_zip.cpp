// Upgrade packs unpacked as the boot unpacks them (ZipUtility::Unpack, an entry a frame) into a
// fresh folder: a bad archive ends the task with an error, and nothing is written beside the
// output folder.
#include <cstdlib>
#include <exception>

#include "download/ZipUtility.h"
#include "fuzz_engine.h"
#include "fuzz_input.h"

namespace {
namespace fs = std::filesystem;

// More frames than the most entries an archive without the zip64 extension holds.
constexpr int kFrames = 70000;

engine::Routine Unpack(fs::path archive, fs::path output) {
  try {
    co_await Runtime::ZipUtility::Unpack(archive.string(), output.string());
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = fuzz::EmptyFolder("zip");
  const auto archive = fuzz::AsFile(data, size, "zip/input.zip");
  const auto output = folder / "unpacked";
  fs::create_directory(output);
  if (!fuzz::RunToEnd(Unpack(archive, output), kFrames)) std::abort();
  std::size_t beside = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++beside;
  if (beside != 2) std::abort();  // the archive and the output folder
  return 0;
}
