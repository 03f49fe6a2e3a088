#include "app/scratch_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace app {

ScratchDir::ScratchDir(const std::string& prefix) {
  // TMPDIR names the place for temporary files, as for every other program.
  const char* tmp = std::getenv("TMPDIR");
  std::string root = tmp && *tmp ? tmp : "/tmp";
  if (root.back() != '/') root += '/';
  auto pattern = root + prefix + "-XXXXXX";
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
