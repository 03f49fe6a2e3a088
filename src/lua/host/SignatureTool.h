#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "boot/Singleton.h"
#include "lua/host/ScriptBytes.h"

namespace Runtime {

// Checks the signed form of script files: a 128-byte RSASSA-PKCS1-v1_5 signature with SHA-1 (a
// 1024-bit key) of the bytes after it, then the payload. The shared instance verifies with
// `PUBLIC_KEY`, the build settings' "script_public_key", read when it is first used; its RSA
// verifier and SHA-1 hasher live as long as it and serve every check (not safe for concurrent use).
class SignatureTool : public Pattern::Singleton<SignatureTool> {
 public:
  static constexpr std::size_t kSignatureSize = 128;

  // The app's key, from the build settings (BuildSettingsError when they are broken). Without one
  // the instance still exists, and each check fails naming the missing setting.
  SignatureTool();
  // `publicKey` is `PUBLIC_KEY` text (as BuildSettings checks it); empty for none. Throws
  // std::invalid_argument for text that is not a key blob.
  explicit SignatureTool(std::string_view publicKey);
  ~SignatureTool();
  SignatureTool(const SignatureTool&) = delete;
  SignatureTool& operator=(const SignatureTool&) = delete;

  // The payload of verified signed data as a new array; absent for absent data. Throws
  // InvalidProgramError "data length less than 128!" or "data has invalid signature!"; the
  // verifier stays usable either way.
  std::optional<ScriptBytes> LoadAndVerify(std::optional<ByteView> data);
  // The text of LoadAndVerify(data): empty when that is absent.
  std::string GetText(std::optional<ByteView> data);

 private:
  struct Verifier;
  std::unique_ptr<Verifier> verifier_;  // none without a key
};

}  // namespace Runtime
