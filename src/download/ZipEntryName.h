#pragma once

#include <string>

namespace Runtime {

// An archive entry's name split at its last "/": the directory part (empty at the top level) and
// the file part (empty for a directory entry).
struct ZipEntryName {
  std::string directory;
  std::string file;
};

// Splits `name`, refusing (std::runtime_error) a name that is absolute, has a drive prefix, holds
// a NUL or has a ".." component, since writing it would leave the output directory.
ZipEntryName SplitZipEntryName(const std::string& name);

}  // namespace Runtime
