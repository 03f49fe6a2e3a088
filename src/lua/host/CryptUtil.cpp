/*
 * Turns stored script bytes into plain bytes or text. The public readers are thin wrappers that
 * choose the buffer type, the source of the settings and, for signed data, the verifier.
 * ReadSigned checks the signature over the payload as stored and passes a non-empty payload to
 * Read, which decrypts it if it carries the marker and otherwise copies it.
 */
#include "lua/host/CryptUtil.h"

#include <type_traits>

#include "lua/host/AesHelper.h"
#include "lua/host/CryptErrors.h"
#include "lua/host/SignatureTool.h"

namespace Runtime {
namespace {

using Encrypt::AesHelper;

// Where a reader finds the key and IV: the app's build settings, read for each protected file
// (the engine, and with it the app directory, may have been replaced since the last one), or
// settings the caller holds.
BuildSettings AppSettings() { return BuildSettings::Load(); }

// The closure holds a reference, so it must not outlive `settings`; here it is used up within the
// caller's own call.
auto Given(const BuildSettings& settings) {
  return [&settings] { return settings; };
}

// DeCryptToBytes (`Buffer` bytes) or Decode (text).
template <class Buffer, class Settings>
std::optional<Buffer> Read(std::optional<ByteView> bytes, Settings settings) {
  // Empty input counts as absent here, so a caller that must tell the two apart has to check
  // before calling.
  if (!bytes || bytes->empty()) return std::nullopt;
  if (!CryptUtil::IsProtected(*bytes)) return Buffer(bytes->begin(), bytes->end());
  const BuildSettings cipher = settings();
  if (cipher.scriptKey.empty())
    throw CryptographicError(
        "a protected script cannot be read: build-settings.json has no \"script_key\" and \"script_iv\"");
  // Skips the two marker bytes; what remains is the Base64 text, so a 26-byte file gives 24
  // characters.
  const std::string_view body = TextOf(bytes->subspan(2));
  // Chosen at compile time, because the two helpers return different types and only one fits
  // `Buffer`.
  if constexpr (std::is_same_v<Buffer, std::string>)
    return AesHelper::Decrypt(body, cipher.scriptKey, cipher.scriptIv);
  else
    return AesHelper::DecryptToBytes(body, cipher.scriptKey, cipher.scriptIv);
}

template <class Buffer, class Settings>
std::optional<Buffer> ReadSigned(std::optional<ByteView> data, SignatureTool& verifier, Settings settings) {
  auto payload = verifier.LoadAndVerify(data);
  if (!payload) return std::nullopt;
  // Answered here because Read would turn an empty payload into an absent one.
  if (payload->empty()) return Buffer();
  return Read<Buffer>(ByteView(*payload), settings);
}

}  // namespace

bool CryptUtil::IsProtected(ByteView bytes) {
  // The size is tested first, so input of zero or one byte is never indexed past its end.
  return bytes.size() >= 2 && bytes[0] == kMarker0 && bytes[1] == kMarker1;
}

std::optional<ScriptBytes> CryptUtil::DeCryptToBytes(std::optional<ByteView> bytes) {
  return Read<ScriptBytes>(bytes, AppSettings);
}

std::string CryptUtil::Decode(std::optional<ByteView> bytes) {
  // As text, an absent script and an empty one look the same; DeCryptToBytes keeps absence
  // visible.
  return Read<std::string>(bytes, AppSettings).value_or("");
}

std::optional<ScriptBytes> CryptUtil::LuaToBytes(std::optional<ByteView> data) {
  return ReadSigned<ScriptBytes>(data, SignatureTool::Instance(), AppSettings);
}

std::string CryptUtil::LuaToString(std::optional<ByteView> data) {
  return ReadSigned<std::string>(data, SignatureTool::Instance(), AppSettings).value_or("");
}

std::optional<ScriptBytes> CryptUtil::DeCryptToBytes(std::optional<ByteView> bytes,
                                                     const BuildSettings& settings) {
  return Read<ScriptBytes>(bytes, Given(settings));
}

std::string CryptUtil::Decode(std::optional<ByteView> bytes, const BuildSettings& settings) {
  return Read<std::string>(bytes, Given(settings)).value_or("");
}

std::optional<ScriptBytes> CryptUtil::LuaToBytes(std::optional<ByteView> data, SignatureTool& verifier,
                                                 const BuildSettings& settings) {
  return ReadSigned<ScriptBytes>(data, verifier, Given(settings));
}

std::string CryptUtil::LuaToString(std::optional<ByteView> data, SignatureTool& verifier,
                                   const BuildSettings& settings) {
  return ReadSigned<std::string>(data, verifier, Given(settings)).value_or("");
}

}  // namespace Runtime
