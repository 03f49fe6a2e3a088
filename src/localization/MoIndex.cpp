#include "localization/MoIndex.h"

#include <stdexcept>

namespace Runtime {

MoIndex::MoIndex(std::size_t entries) : slots_(2 * entries + 1) {
  if (entries >= kEntryBits) throw std::length_error("too many catalogue entries to index");
}

}  // namespace Runtime
