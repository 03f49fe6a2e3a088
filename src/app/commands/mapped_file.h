#pragma once

#include <string>
#include <string_view>

#include "engine/mapped_bytes.h"

namespace app {

// A tool's input file, its whole content mapped read-only into memory (engine/mapped_bytes.h), so
// a tool reading a large input pays for the bytes it reads and no more. The file is checked as
// the tools check their inputs (input_file.h); std::runtime_error names what is wrong.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path);

  std::string_view text() const { return bytes_.view(); }

 private:
  engine::MappedBytes bytes_;
};

}  // namespace app
