#pragma once

#include <optional>
#include <string>

#include "lua/host/ScriptBytes.h"

namespace Runtime {

// The form a loading path reads when the app does not require signed scripts: the module loader,
// the entry script and component scripts take the decrypt-only form (CryptUtil::DeCryptToBytes);
// RunLua and LoadLuaFileString take scripts as they are stored.
enum class UnsignedScriptForm { DecryptOnly, Stored };

// The one place where a Lua script's stored bytes become the text the host compiles, so that the
// build setting "require_signed_scripts" holds for every loading path. With it on, every path
// reads the signed form (CryptUtil::LuaToBytes): an unsigned or altered script is refused with
// SignatureTool's InvalidProgramError ("data length less than 128!", "data has invalid
// signature!"), thrown on to the path's caller. Absent bytes give an absent script either way.
// The settings are read on each call; a broken build-settings.json throws BuildSettingsError, so a
// script is never run unchecked because the setting could not be read.
std::optional<ScriptBytes> ReadScript(std::optional<ByteView> stored, UnsignedScriptForm form);
// The text of ReadScript; empty when that is absent.
std::string ReadScriptText(std::optional<ByteView> stored, UnsignedScriptForm form);

// Whether the app's build settings require signed scripts.
bool SignedScriptsRequired();

}  // namespace Runtime
