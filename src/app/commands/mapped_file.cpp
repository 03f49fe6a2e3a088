#include "app/commands/mapped_file.h"

#include <stdexcept>

#include "app/commands/input_file.h"

namespace app {
namespace {

const std::string& Checked(const std::string& path) {
  if (auto problem = InputFileProblem(path)) throw std::runtime_error(*problem);
  return path;
}

}  // namespace

MappedFile::MappedFile(const std::string& path) : bytes_(Checked(path), engine::MappedBytes::Pages::AtOnce) {}

}  // namespace app
