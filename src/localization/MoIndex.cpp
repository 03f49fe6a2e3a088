#include "localization/MoIndex.h"

namespace Runtime {

// Two slots an entry, whole groups, at least one group.
MoIndex::MoIndex(std::size_t entries)
    : groups_(entries / (kGroup / 2) + 1),
      tags_(groups_ * kGroup),
      entries_(groups_ * kGroup),
      notes_(std::make_unique<std::atomic<std::uint8_t>[]>(groups_ * kGroup)) {}

}  // namespace Runtime
