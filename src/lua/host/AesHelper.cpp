#include "lua/host/AesHelper.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <span>

#include "engine/base64.h"
#include "engine/huge_pages.h"
#include "lua/host/CryptErrors.h"

namespace Runtime::Encrypt {
namespace {

constexpr std::size_t kBlock = 16;

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const EVP_CIPHER* CipherFor(std::string_view key) {
  switch (key.size()) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      throw CryptographicError("the AES key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
  }
}

CipherContext Begin(std::string_view key, std::string_view iv, bool encrypt) {
  const EVP_CIPHER* cipher = CipherFor(key);
  if (iv.size() != kBlock)
    throw CryptographicError("the AES IV must be 16 bytes, not " + std::to_string(iv.size()));
  CipherContext context(EVP_CIPHER_CTX_new());
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
  if (!context || !EVP_CipherInit_ex(context.get(), cipher, nullptr, keyBytes, ivBytes, encrypt ? 1 : 0))
    throw CryptographicError("the AES cipher cannot be set up");
  return context;
}

// Runs `size` bytes at `in` through the cipher to `out` (which may be `in`), in pieces the
// library's int lengths can carry; returns the bytes written.
std::size_t Update(EVP_CIPHER_CTX* context, unsigned char* out, const unsigned char* in, std::size_t size) {
  constexpr std::size_t kPiece = (INT_MAX / kBlock) * kBlock;
  std::size_t written = 0;
  for (std::size_t done = 0; done < size;) {
    const int piece = static_cast<int>(std::min(kPiece, size - done));
    int length = 0;
    if (!EVP_CipherUpdate(context, out + written, &length, in + done, piece))
      throw CryptographicError("the AES cipher failed");
    written += static_cast<std::size_t>(length);
    done += static_cast<std::size_t>(piece);
  }
  return written;
}

// Decrypts the `size` ciphertext bytes at the start of `buffer` where they stand; returns the
// plaintext's size.
std::size_t DecryptInPlace(std::span<std::uint8_t> buffer, std::size_t size, std::string_view key,
                           std::string_view iv) {
  auto context = Begin(key, iv, false);
  if (size == 0) throw CryptographicError("the ciphertext is empty");
  if (size % kBlock != 0)
    throw CryptographicError("the ciphertext is " + std::to_string(size) +
                             " bytes, not a whole number of 16-byte blocks");
  std::size_t written = Update(context.get(), buffer.data(), buffer.data(), size);
  int last = 0;
  if (!EVP_CipherFinal_ex(context.get(), buffer.data() + written, &last))
    throw CryptographicError("the padding is invalid: a wrong key or IV, or damaged data");
  return written + static_cast<std::size_t>(last);
}

// Base64 text to plaintext in one buffer of the caller's type (bytes or text), decoded and then
// decrypted where it lies. A large script's buffer is fresh memory filled at once, so it asks for
// huge pages before the first touch.
template <class Buffer>
Buffer DecryptAs(std::string_view str, std::string_view key, std::string_view iv) {
  Buffer buffer;
  buffer.reserve(engine::DecodedSizeBound(str.size()));
  engine::AdviseHugePages(buffer.data(), buffer.capacity());
  buffer.resize(engine::DecodedSizeBound(str.size()));
  std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(buffer.data()), buffer.size());
  const auto decoded = engine::DecodeBase64(str, bytes);
  if (decoded.errorAt)
    throw FormatError("the text is not valid Base64 (at character " + std::to_string(*decoded.errorAt) + ")");
  buffer.resize(DecryptInPlace(bytes, decoded.size, key, iv));
  return buffer;
}

}  // namespace

std::string AesHelper::Encrypt(std::string_view str, std::string_view key, std::string_view Iv) {
  auto context = Begin(key, Iv, true);
  ScriptBytes cipherText(str.size() + kBlock);
  const auto* in = reinterpret_cast<const unsigned char*>(str.data());
  std::size_t written = Update(context.get(), cipherText.data(), in, str.size());
  int last = 0;
  if (!EVP_CipherFinal_ex(context.get(), cipherText.data() + written, &last))
    throw CryptographicError("the AES cipher failed");
  cipherText.resize(written + static_cast<std::size_t>(last));
  return engine::EncodeBase64(cipherText);
}

ScriptBytes AesHelper::DecryptToBytes(std::string_view str, std::string_view key, std::string_view Iv) {
  return DecryptAs<ScriptBytes>(str, key, Iv);
}

std::string AesHelper::Decrypt(std::string_view str, std::string_view key, std::string_view Iv) {
  return DecryptAs<std::string>(str, key, Iv);
}

}  // namespace Runtime::Encrypt
