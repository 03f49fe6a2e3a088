#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "boot/BuildSettings.h"
#include "lua/host/ScriptBytes.h"

namespace Runtime {

class SignatureTool;

// The readers of protected script and schema files. Two forms:
//   decrypt-only: the marker bytes 0x12 0xA2, then the Base64 text of the AES-CBC (PKCS#7)
//                 ciphertext of the script under the build settings' "script_key" and "script_iv";
//                 data without the marker is a plain script and passes through unchanged;
//   signed:       a 128-byte RSA signature (PKCS #1 v1.5, SHA-1) of the rest, then a payload in
//                 the decrypt-only form or plain (SignatureTool).
// An absent input is std::nullopt. Failures raise lua/host/CryptErrors.h's errors, uncaught, and
// BuildSettingsError for broken build settings; the settings are read only when protected data
// needs them, so plain scripts never depend on them.
class CryptUtil {
 public:
  static constexpr std::uint8_t kMarker0 = 0x12;
  static constexpr std::uint8_t kMarker1 = 0xA2;

  // The decrypt-only reader: absent for absent or empty input, the input itself when it does not
  // start with the marker, else the decrypted bytes.
  static std::optional<ScriptBytes> DeCryptToBytes(std::optional<ByteView> bytes);
  // The text of DeCryptToBytes; empty when that is absent.
  static std::string Decode(std::optional<ByteView> bytes);
  // The signed reader: verifies with SignatureTool's instance, then decrypts a non-empty payload;
  // an absent or empty payload comes back as it is.
  static std::optional<ScriptBytes> LuaToBytes(std::optional<ByteView> data);
  // The text of a verified payload (Decode of it); empty for an empty or absent payload.
  static std::string LuaToString(std::optional<ByteView> data);

  // The same readers under the key and IV (and the verifier) of given settings, for the tools.
  static std::optional<ScriptBytes> DeCryptToBytes(std::optional<ByteView> bytes,
                                                   const BuildSettings& settings);
  static std::string Decode(std::optional<ByteView> bytes, const BuildSettings& settings);
  static std::optional<ScriptBytes> LuaToBytes(std::optional<ByteView> data, SignatureTool& verifier,
                                               const BuildSettings& settings);
  static std::string LuaToString(std::optional<ByteView> data, SignatureTool& verifier,
                                 const BuildSettings& settings);

  // Whether `bytes` starts with the marker of the decrypt-only form.
  static bool IsProtected(ByteView bytes);
};

}  // namespace Runtime
