#pragma once

#include <random>
#include <string>

#include "support/engine_fixture.h"

namespace Runtime {

// Random bytes of a given length: a body whose every position is checked.
inline std::string RandomBytes(std::size_t length, unsigned seed = 7) {
  std::mt19937 random(seed);
  std::string bytes(length, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Files to serve in `served_`, files to write in `saved_`.
class DownloadTest : public testsupport::EngineTest {
 protected:
  std::string Serve(const std::string& name, std::size_t length, unsigned seed = 7) {
    auto bytes = RandomBytes(length, seed);
    testsupport::WriteFile(served_ / name, bytes);
    return bytes;
  }
  std::string SavePath(const std::string& name) const { return (saved_ / name).string(); }

  testsupport::TempDir served_;
  testsupport::TempDir saved_;
};

}  // namespace Runtime
