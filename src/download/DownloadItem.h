#pragma once

#include <cstdint>
#include <string>

namespace Runtime {

// One file of a download run, filled by the caller.
struct DownloadItem {
  std::string name;      // for the caller's use
  std::string url;       // absolute address; the item's key in the downloader's tables
  std::string savePath;  // full local path; its directory must exist
  // Expected size of the whole file: the download never grows past it. 0 when it is not known.
  std::int32_t size = 0;
  std::int32_t downloaded = 0;  // bytes received by the current request of this item
};

}  // namespace Runtime
