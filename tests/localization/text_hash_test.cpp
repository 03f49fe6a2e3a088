#include "localization/TextHash.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Runtime {
namespace {

// Texts of every length up to 40 with one byte changed at each place: the sampled hash must see
// every byte of a text up to 32 bytes long, and the bytes it samples of a longer one.
TEST(TextHashTest, TheSampledHashSeesEveryByteOfAShortTextAndTheSampledOnesOfALongerOne) {
  for (std::size_t size = 1; size <= 40; ++size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('a' + i % 26);
    // Copies of exactly the text's size, so the sanitizer sees a read past either end.
    auto hashes = [](const std::string& of) {
      std::vector<char> bytes(of.begin(), of.end());
      std::string_view exact(bytes.data(), bytes.size());
      return std::pair(HashTextSample(exact), HashText(exact));
    };
    for (std::size_t at = 0; at < size; ++at) {
      bool sampled = size <= 32 || at < 16 || at >= size - 16 || (at >= size / 2 - 4 && at < size / 2 + 4);
      if (!sampled) continue;
      std::string changed = text;
      changed[at] ^= 0x20;
      auto [sampledChanged, wholeChanged] = hashes(changed);
      auto [sampledText, wholeText] = hashes(text);
      EXPECT_NE(sampledChanged, sampledText) << size << " bytes, byte " << at;
      EXPECT_NE(wholeChanged, wholeText) << size << " bytes, byte " << at;
    }
  }
}

TEST(TextHashTest, TheLengthCountsToo) {
  for (std::size_t size = 0; size < 40; ++size) {
    std::string shorter(size, '\0'), longer(size + 1, '\0');
    EXPECT_NE(HashTextSample(shorter), HashTextSample(longer)) << size;
    EXPECT_NE(HashText(shorter), HashText(longer)) << size;
  }
}

}  // namespace
}  // namespace Runtime
