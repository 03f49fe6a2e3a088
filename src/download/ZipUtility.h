#pragma once

#include <functional>
#include <string>

#include "engine/routine.h"

namespace Runtime {

// Zip archives for the hot update (unpacking across frames) and for content scripts (packing).
class ZipUtility {
 public:
  using UnzipProgressFunc = std::function<void(float progress, bool isCompleted)>;

  // Unpacks `zipFile` (surrounding blanks trimmed) into the existing `outputDir`, one entry per
  // frame, reporting the position reached in the archive after each entry. Any failure, including
  // an entry whose name would leave `outputDir`, ends the routine with an error; entries already
  // unpacked stay in place.
  static engine::Routine UnZip(std::string zipFile, std::string outputDir, UnzipProgressFunc func = {});
  // The same unpacking as a task: its failure is thrown at the routine that awaits it rather
  // than logged, so that the caller learns whether the archive unpacked whole.
  static engine::Task<> Unpack(std::string zipFile, std::string outputDir, UnzipProgressFunc func = {});

  // Packs every file below `srcDir`; entry names are relative to `srcDir`.
  static void Zip(const std::string& srcDir, const std::string& outputZip);
  // The same, with every entry name starting with the name of `srcDir` and "/".
  static void ZipWithRoot(const std::string& srcDir, const std::string& outputZip);

  // `path` with "\" turned into "/" when that names an existing directory; otherwise "".
  static std::string GetDirectoryName(const std::string& path);
};

}  // namespace Runtime
