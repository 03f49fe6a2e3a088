#include "boot/PublicKeyBlob.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/base64.h"

namespace Runtime {
namespace {

using Blob = std::vector<std::uint8_t>;

// A key of the right shape (not a real one: the layout check does not factor moduli).
PublicKeyBlob ShapedKey() {
  PublicKeyBlob key;
  key.exponent = 65537;
  for (std::size_t i = 0; i < key.modulus.size(); ++i) key.modulus[i] = static_cast<std::uint8_t>(i * 7 + 1);
  key.modulus.front() |= 0x80;
  key.modulus.back() |= 1;
  return key;
}

Blob Decoded(const std::string& text) {
  Blob bytes;
  EXPECT_EQ(engine::DecodeBase64(text, bytes), std::nullopt);
  return bytes;
}

TEST(PublicKeyBlob, WritesTheCryptoApiLayoutAndReadsItBack) {
  const auto key = ShapedKey();
  const auto blob = Decoded(key.ToBase64());
  ASSERT_EQ(blob.size(), 148u);
  EXPECT_EQ(
      Blob(blob.begin(), blob.begin() + 20),
      (Blob{6, 2, 0, 0, 0x00, 0xA4, 0, 0, 'R', 'S', 'A', '1', 0x00, 0x04, 0, 0, 0x01, 0x00, 0x01, 0x00}));
  EXPECT_EQ(blob[20], key.modulus.back()) << "the modulus is stored least significant byte first";
  EXPECT_EQ(blob[147], key.modulus.front());

  const auto read = PublicKeyBlob::FromBase64(key.ToBase64());
  EXPECT_EQ(read.exponent, key.exponent);
  EXPECT_EQ(read.modulus, key.modulus);
}

TEST(PublicKeyBlob, NamesWhatBreaksTheLayout) {
  struct Case {
    std::function<void(Blob&)> damage;
    const char* message;
  };
  const Case cases[] = {
      {[](Blob& b) { b[0] = 7; }, "is not a PUBLICKEYBLOB"},
      {[](Blob& b) { b[1] = 1; }, "has blob version 1, not 2"},
      {[](Blob& b) { b[3] = 1; }, "has non-zero reserved bytes"},
      {[](Blob& b) { b[5] = 0x24; }, "is not an RSA key-exchange key"},
      {[](Blob& b) { b[11] = '2'; }, "lacks the magic \"RSA1\""},
      {[](Blob& b) { b[13] = 0x08; }, "is a 2048-bit key, not 1024-bit"},
      {[](Blob& b) { b[16] = 0x00; }, "public exponent that is not odd"},
      {[](Blob& b) { b[16] = 0x01, b[18] = 0x00; }, "public exponent that is not odd and above 1"},
      {[](Blob& b) { b[147] = 0x7f; }, "modulus shorter than 1024 bits"},
      {[](Blob& b) { b[20] &= 0xfe; }, "has an even modulus"},
      {[](Blob& b) { b.pop_back(); }, "is 147 bytes, not the 148"},
      {[](Blob& b) { b.push_back(0); }, "is 149 bytes, not the 148"},
  };
  for (const auto& c : cases) {
    auto blob = Decoded(ShapedKey().ToBase64());
    c.damage(blob);
    try {
      PublicKeyBlob::FromBase64(engine::EncodeBase64(blob));
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(PublicKeyBlob::FromBase64("BgIAAACkAABSU0Ex!"), std::invalid_argument);
}

}  // namespace
}  // namespace Runtime
