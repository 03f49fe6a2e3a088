#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

#include "boot/BuildSettings.h"

namespace app {

// `cardshell script protect|sign|verify|decode|keyblob`: the publisher's tools for protected
// scripts. The cipher key, IV and public key come from a build-settings file (--settings).
//   protect FILE -o OUT --settings S   the decrypt-only form of FILE
//   sign FILE --key PRIVATE.pem -o OUT the signed form: a signature of FILE, then FILE as it is
//   verify FILE --settings S           checks a signed file against "script_public_key"
//   decode FILE --settings S [--signed] prints the script text of a decrypt-only (or signed) file
//   keyblob PUBLIC.pem                 prints the "script_public_key" text of a 1024-bit RSA key
void AddScriptCommand(CLI::App& root);

// The decrypt-only form of `script`: the marker, then the Base64 of its AES-CBC ciphertext under
// the settings' "script_key" and "script_iv".
std::string ProtectedScript(std::string_view script, const Runtime::BuildSettings& settings);

}  // namespace app
