#pragma once

#include <cstdint>
#include <string>

namespace Runtime {

// One file of a download run, filled by the caller.
struct DownloadItem {
  std::string name;             // for the caller's use
  std::string url;              // absolute address; the item's key in the downloader's tables
  std::string savePath;         // full local path; its directory must exist
  std::int32_t size = 0;        // expected size of the whole file
  std::int32_t downloaded = 0;  // bytes received by the current request of this item
};

}  // namespace Runtime
