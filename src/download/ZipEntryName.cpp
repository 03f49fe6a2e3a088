#include "download/ZipEntryName.h"

#include <stdexcept>

#include "engine/outside_name.h"

namespace Runtime {

ZipEntryName SplitZipEntryName(const std::string& name) {
  if (auto problem = engine::OutsideNameProblem(name, engine::NameShape::Path))
    throw std::runtime_error("UnZip: refused entry \"" + name + "\": " + *problem +
                             ", so its path could leave the output directory");
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {"", name};
  return {name.substr(0, slash), name.substr(slash + 1)};
}

}  // namespace Runtime
