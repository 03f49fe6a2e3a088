#pragma once

#include <cstddef>

namespace engine {

// Asks the kernel to back the whole 2 MiB pages inside [data, data + size) with huge pages, so a
// large buffer that is about to be filled at once takes one page fault per 2 MiB instead of one
// per 4 KiB (transparent huge pages in "madvise" mode, the usual setting). Only a hint: nothing
// happens for a buffer under 2 MiB, one already touched, or where the kernel does not offer them.
void AdviseHugePages(void* data, std::size_t size);

}  // namespace engine
