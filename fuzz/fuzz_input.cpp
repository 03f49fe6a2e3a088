/*
 * Turns fuzz input into files for readers that take a path, below one folder named after the
 * process id, so runs side by side don't share files.
 */
#include "fuzz_input.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fuzz {
namespace fs = std::filesystem;

const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    auto path = fs::temp_directory_path() / ("cardshell-fuzz-" + std::to_string(getpid()));
    fs::create_directories(path);
    // A run ends through exit() when its time is up; a crash keeps the folder for a look.
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(ScratchFolder(), ignored);
    });
    return path;
  }();
  return folder;
}

fs::path EmptyFolder(const std::string& name) {
  auto path = ScratchFolder() / name;
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

fs::path AsFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
  // No folder is made here: a name like "zip/input.zip" needs EmptyFolder("zip") first.
  auto path = ScratchFolder() / name;
  // The temporary stream closes with this statement, so the bytes are flushed before a reader
  // opens the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

fs::path SourceFile(const std::string& relative) { return fs::path(CARDSHELL_SOURCE_DIR) / relative; }

}  // namespace fuzz
