#pragma once

#include <link.h>

#include <string>
#include <vector>

namespace testsupport {

// The file names of the shared objects loaded into this process. Header-only, so that tests of
// libraries below the engine can use it without linking the rest of the test support.
inline std::vector<std::string> LoadedObjects() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

}  // namespace testsupport
