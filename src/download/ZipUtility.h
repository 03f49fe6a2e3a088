#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine.h"

namespace Runtime {

// Zip archives for the hot update (unpacking across frames) and for content scripts (packing).
class ZipUtility {
 public:
  using UnzipProgressFunc = std::function<void(float progress, bool isCompleted)>;
  // The entries unpacked so far and the number the archive lists: progress by files, which
  // reaches its end where the position in the archive stops short of it (at the entry list).
  using UnzipEntriesFunc = std::function<void(std::uint64_t unpacked, std::uint64_t listed)>;

  // Unpacks `zipFile` (surrounding blanks trimmed) into the existing `outputDir`, one entry per
  // frame, reporting the position reached in the archive after each entry. Any failure, including
  // an entry whose name would leave `outputDir`, ends the routine with an error; entries already
  // unpacked stay in place.
  static engine::Routine UnZip(std::string zipFile, std::string outputDir, UnzipProgressFunc func = {});
  // The same unpacking as a task: its failure is thrown at the routine that awaits it rather
  // than logged, so that the caller learns whether the archive unpacked whole. `entries`, when
  // given, hears of the count before the first entry and after each one (after `func`).
  static engine::Task<> Unpack(std::string zipFile, std::string outputDir, UnzipProgressFunc func = {},
                               UnzipEntriesFunc entries = {});

  // Packs every file below `srcDir`; entry names are relative to `srcDir`.
  static void Zip(const std::string& srcDir, const std::string& outputZip);
  // The same, with every entry name starting with the name of `srcDir` and "/".
  static void ZipWithRoot(const std::string& srcDir, const std::string& outputZip);

  // `path` with "\" turned into "/" when that names an existing directory; otherwise "".
  static std::string GetDirectoryName(const std::string& path);
};

}  // namespace Runtime
