#pragma once

#include <optional>
#include <string>

#include "engine/zip_entry_time.h"

namespace Runtime {

// Writes a zip archive: Open, AddFile for each file, Close. Failures throw std::runtime_error.
class Zip {
 public:
  Zip() = default;
  ~Zip();
  Zip(const Zip&) = delete;
  Zip& operator=(const Zip&) = delete;

  // Creates the archive file, replacing an existing one.
  void Open(const std::string& file);
  // Dates the entries added from now on `time` instead of the moment each is added, so that the
  // same files give the same archive.
  void SetEntryTime(engine::ZipEntryTime time) { entryTime = time; }
  // Adds `file` as the entry `zipStruct` + the file's own name, deflated at the default level and
  // dated now (or the time set); a name beyond ASCII is marked as UTF-8. A failure leaves the archive open
  // and incomplete until Close.
  void AddFile(const std::string& file, const std::string& zipStruct);
  // Completes the archive and closes its file.
  void Close();

 private:
  void* outputStream = nullptr;  // minizip's zipFile, open between Open and Close
  std::optional<engine::ZipEntryTime> entryTime;
};

}  // namespace Runtime
