#include "lua/host/AesHelper.h"

#include <gtest/gtest.h>

#include "engine/base64.h"
#include "lua/host/CryptErrors.h"

namespace Runtime::Encrypt {
namespace {

const std::string kKey32 = "0123456789abcdef0123456789abcdef";
const std::string kIv = "fedcba9876543210";

std::string Hex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

TEST(AesHelper, MatchesTheStandardCbcVector) {
  // NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt), first block; PKCS#7 adds a whole padding block.
  const auto key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  const auto plain = Hex("6bc1bee22e409f96e93d7e117393172a");
  const auto text = AesHelper::Encrypt(plain, key, iv);
  std::vector<std::uint8_t> cipher;
  ASSERT_EQ(engine::DecodeBase64(text, cipher), std::nullopt);
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(std::string(cipher.begin(), cipher.begin() + 16), Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  EXPECT_EQ(AesHelper::Decrypt(text, key, iv), plain);
}

TEST(AesHelper, RoundTripsUnderEachKeySize) {
  const std::string text = "print('你好')\n" + std::string(1000, 'x');
  for (const std::string& key :
       {std::string("0123456789abcdef"), std::string("0123456789abcdef01234567"), kKey32}) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, text.size()}) {
      const auto plain = text.substr(0, size);
      const auto encrypted = AesHelper::Encrypt(plain, key, kIv);
      EXPECT_EQ(AesHelper::Decrypt(encrypted, key, kIv), plain) << key.size() << " " << size;
      EXPECT_EQ(AesHelper::DecryptToBytes(encrypted, key, kIv), ScriptBytes(plain.begin(), plain.end()));
    }
  }
  EXPECT_NE(AesHelper::Encrypt(text, kKey32, kIv), AesHelper::Encrypt(text, kKey32, "fedcba9876543211"));
}

TEST(AesHelper, RefusesKeysAndIvsOfTheWrongSize) {
  struct Case {
    std::string key, iv;
    const char* message;
  };
  for (const auto& [key, iv, message] : {
           Case{"0123456789abcde", kIv, "the AES key must be 16, 24 or 32 bytes, not 15"},
           Case{"", kIv, "the AES key must be 16, 24 or 32 bytes, not 0"},
           Case{kKey32 + "0", kIv, "the AES key must be 16, 24 or 32 bytes, not 33"},
           Case{kKey32, "0123456789abcde", "the AES IV must be 16 bytes, not 15"},
           Case{kKey32, "", "the AES IV must be 16 bytes, not 0"},
       }) {
    for (bool encrypt : {true, false}) {
      try {
        encrypt ? AesHelper::Encrypt("x", key, iv) : AesHelper::Decrypt("AAAAAAAAAAAAAAAAAAAAAA==", key, iv);
        ADD_FAILURE() << "accepted " << key << " / " << iv;
      } catch (const CryptographicError& e) {
        EXPECT_EQ(std::string(e.what()), message);
      }
    }
  }
}

}  // namespace
}  // namespace Runtime::Encrypt
