#include "engine/clean_pages.h"

#include <sys/mman.h>

#include "engine/resident_mappings.h"

namespace engine {

std::size_t DropCleanFilePages(const std::function<bool(const std::string& path)>& wanted) {
  std::size_t dropped = 0;
  for (const ResidentMapping& mapping : ReadResidentMappings()) {
    // Not writable, so no page can be written between this check and the advice.
    if (!mapping.readOnly || mapping.written != 0 || mapping.resident == 0) continue;
    if (mapping.path.empty() || mapping.path[0] != '/' || !wanted(mapping.path)) continue;
    if (madvise(reinterpret_cast<void*>(mapping.begin), mapping.end - mapping.begin, MADV_DONTNEED) == 0)
      dropped += mapping.resident;
  }
  return dropped;
}

}  // namespace engine
