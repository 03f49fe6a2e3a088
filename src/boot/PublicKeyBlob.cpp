/*
 * Converts an RSA public key between its Base64 blob text and an exponent plus a modulus stored
 * most significant byte first. Reading decodes the text, checks the size, then the header, and
 * only then takes out the two numbers and tests them; the first failed check throws. Writing fills
 * the same layout from the fields without testing them.
 */
#include "boot/PublicKeyBlob.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/base64.h"

namespace Runtime {
namespace {

constexpr std::uint8_t kType = 6;  // PUBLICKEYBLOB
constexpr std::uint8_t kVersion = 2;
constexpr std::uint32_t kAlgorithm = 0x0000A400;  // CALG_RSA_KEYX
constexpr std::uint32_t kMagic = 0x31415352;      // "RSA1"
constexpr std::uint32_t kBits = 1024;
constexpr std::size_t kExponentAt = 16, kModulusAt = 20;

// Does no bounds check, so the blob's size must be verified first. Bytes 00 04 00 00 give 0x400,
// which is 1024.
std::uint32_t ReadLittle32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
         std::uint32_t{bytes[at + 3]} << 24;
}

void WriteLittle32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// The text is built before the call even when the check holds. Each message starts with a verb so
// that a caller can put the key's name in front.
void Require(bool holds, const std::string& what) {
  if (!holds) throw std::invalid_argument(what);
}

void CheckHeader(const std::vector<std::uint8_t>& blob) {
  Require(blob[0] == kType, "is not a PUBLICKEYBLOB (byte 0 must be 6)");
  Require(blob[1] == kVersion, "has blob version " + std::to_string(blob[1]) + ", not 2");
  Require(blob[2] == 0 && blob[3] == 0, "has non-zero reserved bytes 2-3");
  Require(ReadLittle32(blob, 4) == kAlgorithm, "is not an RSA key-exchange key (algorithm 0x0000A400)");
  Require(ReadLittle32(blob, 8) == kMagic, "lacks the magic \"RSA1\" of an RSA public key");
  Require(ReadLittle32(blob, 12) == kBits,
          "is a " + std::to_string(ReadLittle32(blob, 12)) + "-bit key, not 1024-bit");
}

}  // namespace

PublicKeyBlob PublicKeyBlob::FromBase64(std::string_view text) {
  std::vector<std::uint8_t> blob;
  if (auto bad = engine::DecodeBase64(text, blob))
    throw std::invalid_argument("is not valid Base64 (at character " + std::to_string(*bad) + ")");
  // This must precede CheckHeader, which indexes up to byte 15 unchecked. It also makes the
  // modulus copy exact: 148 - 20 = 128 bytes.
  Require(blob.size() == kSize, "is " + std::to_string(blob.size()) + " bytes, not the 148 of a key blob");
  CheckHeader(blob);
  PublicKeyBlob key;
  key.exponent = ReadLittle32(blob, kExponentAt);
  std::reverse_copy(blob.begin() + kModulusAt, blob.end(), key.modulus.begin());
  Require(key.exponent >= 3 && key.exponent % 2 == 1, "has a public exponent that is not odd and above 1");
  // After the reversal the front byte is the most significant, so its top bit is set only when the
  // modulus has the full 1024 bits.
  Require(key.modulus.front() & 0x80, "has a modulus shorter than 1024 bits");
  Require(key.modulus.back() & 1, "has an even modulus");
  return key;
}

std::string PublicKeyBlob::ToBase64() const {
  // The vector starts zeroed, which supplies reserved bytes 2-3.
  std::vector<std::uint8_t> blob(kSize);
  blob[0] = kType;
  blob[1] = kVersion;
  WriteLittle32(blob, 4, kAlgorithm);
  WriteLittle32(blob, 8, kMagic);
  WriteLittle32(blob, 12, kBits);
  WriteLittle32(blob, kExponentAt, exponent);
  std::reverse_copy(modulus.begin(), modulus.end(), blob.begin() + kModulusAt);
  return engine::EncodeBase64(blob);
}

}  // namespace Runtime
