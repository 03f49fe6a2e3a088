/*
 * Turns each script subcommand into one small function over shared options. While the command line
 * is parsed, the chosen subcommand fills a single ScriptOptions; its callback then has RunTool run
 * the function, which maps the input file, transforms or checks its bytes, and writes an output
 * file or prints to standard output. Failures travel as exceptions, and About puts the path they
 * concern in front of the text. ProtectedScript stands outside these helpers so that other
 * commands can make protected scripts as well.
 */
#include "app/commands/script_command.h"

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/cli_summaries.h"
#include "app/cli_validators.h"
#include "app/commands/content_dir.h"
#include "app/commands/mapped_file.h"
#include "app/commands/script_signer.h"
#include "boot/BuildSettings.h"
#include "engine/atomic_file.h"
#include "lua/host/AesHelper.h"
#include "lua/host/CryptUtil.h"
#include "lua/host/RsaKeyBlob.h"
#include "lua/host/SignatureTool.h"

namespace app {
namespace {

using Runtime::BuildSettings;
using Runtime::CryptUtil;
using Runtime::ViewOf;

// One instance serves all the subcommands, so a field the chosen one has no option for keeps its
// initial value.
struct ScriptOptions {
  std::string file;
  std::string output;
  std::string settings;
  std::string key;
  bool signedForm = false;
};

// Runs `read` on the content of `path`, naming the path in front of what fails: before a text
// that follows it ("is a 2048-bit RSA key...") or a message of its own ("data has invalid
// signature!").
template <class Read>
auto About(const std::string& path, Read read) {
  try {
    // ReadSigningKey's "cannot be opened" becomes "key.pem cannot be opened", while a
    // runtime_error gets a colon after the path. The two types are unrelated by inheritance, so
    // the handlers cannot shadow each other; exceptions of other types pass through unchanged.
    return read();
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error(path + " " + e.what());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

BuildSettings ReadSettings(const std::string& path) {
  const MappedFile file(path);
  // Only the parsing runs inside About; what the mapping above throws leaves this function as it
  // is.
  return About(path, [&] { return BuildSettings::FromText(std::string(file.text())); });
}

BuildSettings CipherSettings(const std::string& path) {
  auto settings = ReadSettings(path);
  if (settings.scriptKey.empty()) throw std::runtime_error(path + " has no \"script_key\" and \"script_iv\"");
  return settings;
}

// The result refers into `settings`, so the caller must keep that object alive while using it.
const std::string& PublicKey(const std::string& path, const BuildSettings& settings) {
  if (settings.scriptPublicKey.empty()) throw std::runtime_error(path + " has no \"script_public_key\"");
  return settings.scriptPublicKey;
}

void Protect(const ScriptOptions& options) {
  const auto settings = CipherSettings(options.settings);
  const MappedFile input(options.file);
  const auto script = input.text();
  // Encrypting a second time would wrap the marker and Base64 text as if they were the script, and
  // a single decode would then give back protected text.
  if (CryptUtil::IsProtected(ViewOf(script)))
    throw std::runtime_error(options.file + " is protected already");
  engine::WriteFileAtomically(options.output, ProtectedScript(script, settings));
}

void Sign(const ScriptOptions& options) {
  const auto key = About(options.key, [&] { return ReadSigningKey(options.key); });
  const MappedFile payload(options.file);
  // The signed form has no header or length field. With the 128-byte signature of a 1024-bit key,
  // a 1000-byte file becomes 1128 bytes. The whole text is built in memory before the write
  // begins.
  engine::WriteFileAtomically(options.output,
                              SignPayload(*key, payload.text()) + std::string(payload.text()));
}

void Verify(const ScriptOptions& options) {
  // The cipher key is not required here, because the payload is only classified by its marker and
  // not decrypted.
  const auto settings = ReadSettings(options.settings);
  Runtime::SignatureTool verifier(PublicKey(options.settings, settings));
  const MappedFile data(options.file);
  const auto payload = About(options.file, [&] { return verifier.LoadAndVerify(ViewOf(data.text())); });
  std::cout << options.file << ": valid signature, " << payload->size() << "-byte payload"
            << (CryptUtil::IsProtected(*payload) ? " in the decrypt-only form" : ", plain") << "\n";
}

void Decode(const ScriptOptions& options) {
  const auto settings = ReadSettings(options.settings);
  const MappedFile data(options.file);
  std::optional<Runtime::SignatureTool> verifier;
  // The public key is asked for only with --signed, so a settings file without one still decodes
  // unsigned files.
  if (options.signedForm) verifier.emplace(PublicKey(options.settings, settings));
  const auto text = About(options.file, [&] {
    return verifier ? CryptUtil::LuaToString(ViewOf(data.text()), *verifier, settings)
                    : CryptUtil::Decode(ViewOf(data.text()), settings);
  });
  // Written by length with nothing appended, so the output is exactly the script's bytes, zero
  // bytes included.
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void KeyBlob(const ScriptOptions& options) {
  const MappedFile pem(options.file);
  const auto blob =
      About(options.file, [&] { return Runtime::BlobFromRsaKey(*Runtime::PublicKeyFromPem(pem.text())); });
  std::cout << blob.ToBase64() << "\n";
}

CLI::App* Tool(CLI::App& script, const std::shared_ptr<ScriptOptions>& options, const char* name,
               const char* description, const char* fileHelp, void (*run)(const ScriptOptions&)) {
  auto* tool = script.add_subcommand(name, description);
  tool->add_option("FILE", options->file, fileHelp)->required();
  // The callback runs after AddScriptCommand has returned. Its copy of the shared pointer keeps
  // alive the options that CLI11 writes into by reference; `name` is held as a bare pointer and
  // must be a string literal or live as long.
  tool->callback([options, name, run] {
    RunTool(std::string("script ") + name, [&] { run(*options); });
    std::cout.flush();
  });
  return tool;
}

void AddSettingsOption(CLI::App* tool, ScriptOptions& options) {
  tool->add_option("--settings", options.settings, "A build-settings.json with the script keys")->required();
}

}  // namespace

std::string ProtectedScript(std::string_view script, const BuildSettings& settings) {
  // The array has no terminating zero, hence the explicit length 2 below.
  const char marker[] = {static_cast<char>(CryptUtil::kMarker0), static_cast<char>(CryptUtil::kMarker1)};
  return std::string(marker, 2) +
         Runtime::Encrypt::AesHelper::Encrypt(script, settings.scriptKey, settings.scriptIv);
}

void AddScriptCommand(CLI::App& root) {
  auto options = std::make_shared<ScriptOptions>();
  auto* script = root.add_subcommand("script", CommandSummary("script"));
  // Exactly one subcommand must be given, which is what lets them all share one options object.
  script->require_subcommand(1);

  auto* protect =
      Tool(*script, options, "protect", "Write the decrypt-only form of a script", "The script", Protect);
  // The check runs during parsing, so a path it rejects stops the command before Protect reads
  // anything.
  protect->add_option("-o,--output", options->output, "The protected file to write")
      ->check(OutputFile())
      ->required();
  AddSettingsOption(protect, *options);

  auto* sign = Tool(*script, options, "sign", "Write the signed form: a signature, then the file as it is",
                    "The file to sign (a script, or its decrypt-only form)", Sign);
  sign->add_option("--key", options->key, "The 1024-bit RSA private key (PEM)")->required();
  sign->add_option("-o,--output", options->output, "The signed file to write")
      ->check(OutputFile())
      ->required();

  AddSettingsOption(
      Tool(*script, options, "verify", "Check the signature of a signed file", "The signed file", Verify),
      *options);

  auto* decode =
      Tool(*script, options, "decode", "Print the script text of a protected file", "The file", Decode);
  AddSettingsOption(decode, *options);
  decode->add_flag("--signed", options->signedForm, "The file is in the signed form: verify it first");

  Tool(*script, options, "keyblob", "Print the \"script_public_key\" text of a 1024-bit RSA public key",
       "The public key (PEM)", KeyBlob);
}

}  // namespace app
