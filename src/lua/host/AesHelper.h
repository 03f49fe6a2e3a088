#pragma once

#include <string>
#include <string_view>

#include "lua/host/ScriptBytes.h"

namespace Runtime::Encrypt {

// AES in CBC mode with PKCS#7 padding, the key and IV given as text: their UTF-8 bytes are the key
// (16, 24 or 32 bytes: AES-128, -192 or -256) and the IV (16 bytes). Each call sets up a fresh
// cipher. Failures: CryptographicError for a key or IV of the wrong size or a ciphertext that does
// not decrypt, FormatError for text that is not Base64 (lua/host/CryptErrors.h).
class AesHelper {
 public:
  // The Base64 text of the ciphertext of `str`'s bytes.
  static std::string Encrypt(std::string_view str, std::string_view key, std::string_view Iv);
  // Base64-decodes `str` and decrypts it: the plaintext bytes.
  static ScriptBytes DecryptToBytes(std::string_view str, std::string_view key, std::string_view Iv);
  // The same as text.
  static std::string Decrypt(std::string_view str, std::string_view key, std::string_view Iv);
};

}  // namespace Runtime::Encrypt
