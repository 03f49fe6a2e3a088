#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Takes out of the process's resident set the pages of its read-only file mappings (code, constant
// data) whose file `wanted` names: such a page is the file's own, unchanged, so the kernel maps it
// back from the page cache on the next touch. Mappings that can be written, or hold a page written
// before (relocations), are left alone. Returns the bytes that were resident in the mappings let go.
std::size_t DropCleanFilePages(const std::function<bool(const std::string& path)>& wanted);

}  // namespace engine
