#pragma once

#include <string>

namespace Runtime {

// An archive entry's name split at its last "/": the directory part (empty at the top level) and
// the file part (empty for a directory entry).
struct ZipEntryName {
  std::string directory;
  std::string file;
};

// Splits `name`, refusing (std::runtime_error, with the reason) a name the app's rule for outside
// names refuses, since writing it could leave the output directory or overwrite another entry.
ZipEntryName SplitZipEntryName(const std::string& name);

}  // namespace Runtime
