/*
 * Chooses how stored script bytes are read: the signed form when the build settings require it,
 * whatever form the caller names, otherwise the caller's form.
 */
#include "lua/host/ScriptReader.h"

#include "boot/BuildSettings.h"
#include "lua/host/CryptUtil.h"

namespace Runtime {

bool SignedScriptsRequired() { return BuildSettings::Load().requireSignedScripts; }

std::optional<ScriptBytes> ReadScript(std::optional<ByteView> stored, UnsignedScriptForm form) {
  if (SignedScriptsRequired()) return CryptUtil::LuaToBytes(stored);
  if (form == UnsignedScriptForm::DecryptOnly) return CryptUtil::DeCryptToBytes(stored);
  if (!stored) return std::nullopt;
  return ScriptBytes(stored->begin(), stored->end());
}

std::string ReadScriptText(std::optional<ByteView> stored, UnsignedScriptForm form) {
  const auto script = ReadScript(stored, form);
  // Absent and empty scripts look the same here; ReadScript keeps them apart.
  return script ? std::string(TextOf(*script)) : std::string();
}

}  // namespace Runtime
