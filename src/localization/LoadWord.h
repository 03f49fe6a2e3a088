#pragma once

#include <cstring>

namespace Runtime {

// The `Word` whose bytes lie at `at`, in the machine's byte order, however `at` is aligned.
template <class Word>
inline Word LoadWord(const void* at) {
  Word value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace Runtime
