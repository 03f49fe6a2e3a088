#include "app/scratch_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <vector>

namespace app {

ScratchDir::ScratchDir(const std::string& prefix) {
  auto pattern = "/tmp/" + prefix + "-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot create a temporary directory " + pattern);
  path_ = name.data();
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace app
