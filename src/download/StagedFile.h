#pragma once

#include <string>
#include <vector>

namespace Runtime {

// Writes downloaded fragments to a staged file: appended after what is there, or in place of it
// with `rewrite`. Throws std::runtime_error naming the cause; a full disk reads "no space left on
// device". The caller decides what becomes of a file that failed part-way.
void WriteStagedFragments(const std::string& path, const std::vector<std::string>& fragments, bool rewrite);

}  // namespace Runtime
