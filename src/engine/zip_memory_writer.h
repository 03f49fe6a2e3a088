#pragma once

#include <memory>
#include <string>

#include "engine/zip_entry_time.h"
#include "engine/zip_memory.h"

namespace engine {

// Writes a zip archive into memory through minizip: entries in the order added, each deflated and
// dated `time` (1980-01-01 00:00 unless given), so the same entries always give the same bytes.
// Failures throw std::runtime_error.
class ZipMemoryWriter {
 public:
  explicit ZipMemoryWriter(ZipEntryTime time = {});
  ~ZipMemoryWriter();
  ZipMemoryWriter(const ZipMemoryWriter&) = delete;
  ZipMemoryWriter& operator=(const ZipMemoryWriter&) = delete;

  void Add(const std::string& name, const std::string& bytes);
  // The archive's bytes; nothing can be added afterwards.
  std::string Finish();

 private:
  ZipEntryTime time_;
  std::unique_ptr<ZipMemorySink> sink_;  // minizip keeps its address
  void* zip_ = nullptr;                  // minizip's zipFile
};

}  // namespace engine
