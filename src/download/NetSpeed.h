#pragma once

#include <cstdint>
#include <string>

#include "boot/Singleton.h"

namespace Runtime {

// Counts downloaded bytes for a speed read-out; main thread only.
class NetSpeed : public Pattern::Singleton<NetSpeed> {
 public:
  void AddDownloadSize(std::uint64_t size) { downloadedDataSize_ += size; }
  // The amount counted since the last read ("1.50Kb", "3.00Mb", binary units, two decimals with
  // the digit grouping of the global locale); reading resets the counter.
  std::string Speed();
  std::uint64_t downloadedDataSize() const { return downloadedDataSize_; }

 private:
  std::uint64_t downloadedDataSize_ = 0;
};

}  // namespace Runtime
