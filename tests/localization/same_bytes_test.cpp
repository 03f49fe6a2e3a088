#include "localization/SameBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace Runtime {
namespace {

// Every length up to 50 (each way the comparison splits a text), every byte changed in turn.
TEST(SameBytesTest, AnyByteThatDiffersAtAnyLengthMakesTheTextsDiffer) {
  for (std::size_t size = 0; size <= 50; ++size) {
    // Blocks of exactly the text's size, so the sanitizer sees a read past either end.
    std::vector<char> a(size);
    for (std::size_t i = 0; i < size; ++i) a[i] = static_cast<char>('0' + i % 64);
    std::vector<char> b = a;
    EXPECT_TRUE(SameBytes(a.data(), b.data(), size)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::vector<char> changed = a;
      changed[at] ^= 0x01;
      EXPECT_FALSE(SameBytes(a.data(), changed.data(), size)) << size << " bytes, byte " << at;
      EXPECT_FALSE(SameBytes(changed.data(), a.data(), size)) << size << " bytes, byte " << at;
    }
  }
}

}  // namespace
}  // namespace Runtime
