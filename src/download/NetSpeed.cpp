#include "download/NetSpeed.h"

#include <fmt/format.h>

#include <locale>

namespace Runtime {

std::string NetSpeed::Speed() {
  float kilobytes = static_cast<float>(downloadedDataSize_) / 1024;
  downloadedDataSize_ = 0;
  if (kilobytes / 1024 >= 1) return fmt::format(std::locale(), "{:.2Lf}Mb", kilobytes / 1024);
  return fmt::format(std::locale(), "{:.2Lf}Kb", kilobytes);
}

}  // namespace Runtime
