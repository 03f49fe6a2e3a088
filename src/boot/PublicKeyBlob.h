#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Runtime {

// The signature key as the build settings carry it (`PUBLIC_KEY`): the Base64 text of a Microsoft
// CryptoAPI PUBLICKEYBLOB of a 1024-bit RSA key, 148 bytes, integers little-endian:
//
//   0 type 6 | 1 version 2 | 2-3 reserved 0 | 4-7 algorithm 0x0000A400 (RSA key exchange)
//   8-11 magic "RSA1" | 12-15 bit length 1024 | 16-19 public exponent | 20-147 modulus
struct PublicKeyBlob {
  static constexpr std::size_t kSize = 148;
  static constexpr std::size_t kModulusSize = 128;

  std::uint32_t exponent = 0;
  // Most significant byte first, as PKCS #1 and OpenSSL write it (the blob holds it reversed).
  std::array<std::uint8_t, kModulusSize> modulus{};

  // Throws std::invalid_argument saying what breaks the layout, or why the numbers cannot be a
  // 1024-bit RSA public key (an exponent that is even or 1, a modulus short of 1024 bits or even).
  static PublicKeyBlob FromBase64(std::string_view text);
  std::string ToBase64() const;
};

}  // namespace Runtime
