#include "app/screen_capture.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/image_encode.h"

namespace app {
namespace fs = std::filesystem;

ScreenCapture::ScreenCapture(fs::path dir) : dir_(std::move(dir)) {
  std::error_code error;
  fs::create_directories(dir_, error);
  if (error || !fs::is_directory(dir_))
    throw std::runtime_error("cannot make the capture folder " + dir_.string() + ": " +
                             (error ? error.message() : "not a folder"));
}

void ScreenCapture::Write(const engine::Screen& screen, const std::string& name) {
  char number[16];
  std::snprintf(number, sizeof number, "%04d-", ++count_);
  engine::WriteFileAtomically(dir_ / (number + name + ".png"),
                              engine::EncodePng(screen.pixels(), screen.width(), screen.height(), 4));
}

}  // namespace app
