// The decrypt-only form against the openssl command line: what `openssl enc` encrypts reads back,
// and what AesHelper encrypts `openssl enc -d` reads.
#include <gtest/gtest.h>

#include "lua/host/AesHelper.h"
#include "lua/host/CryptUtil.h"
#include "support/nginx.h"
#include "support/temp_dir.h"

namespace Runtime {
namespace {

using testsupport::ReadFile;
using testsupport::RunCommand;
using testsupport::WriteFile;

// openssl takes -K and -iv as hex digits, while the settings hold raw characters: "0" becomes
// "30". The loop variable is unsigned so that bytes above 127 cannot give a negative index.
std::string HexOf(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : text) hex += {digits[c >> 4], digits[c & 15]};
  return hex;
}

BuildSettings Cipher(const std::string& key) {
  BuildSettings settings;
  settings.scriptKey = key;
  settings.scriptIv = "fedcba9876543210";
  return settings;
}

// Cuts at an exact byte count, possibly in the middle of a line or a UTF-8 character; the text is
// compared and never run.
std::string Script(std::size_t size) {
  std::string script = "-- 中文 comment\nlocal t = {}\n";
  while (script.size() < size) script += "t[#t + 1] = " + std::to_string(script.size()) + "\n";
  return script.substr(0, size);
}

// `openssl enc -CIPHER -base64` (lines wrapped at 64 characters, as it writes them unless -A).
std::string OpensslEncrypt(const testsupport::TempDir& dir, const std::string& cipher,
                           const BuildSettings& key, const std::string& plain, bool oneLine) {
  WriteFile(dir / "plain.lua", plain);
  std::vector<std::string> command = {"openssl",    "enc",
                                      "-" + cipher, "-base64",
                                      "-K",         HexOf(key.scriptKey),
                                      "-iv",        HexOf(key.scriptIv),
                                      "-in",        (dir / "plain.lua").string(),
                                      "-out",       (dir / "cipher.b64").string()};
  if (oneLine) command.push_back("-A");
  EXPECT_EQ(RunCommand(command), 0);
  return ReadFile(dir / "cipher.b64");
}

TEST(ScriptForms, WhatOpensslEncryptsBehindTheMarkerReadsBack) {
  testsupport::TempDir dir;
  struct Case {
    const char* cipher;
    std::string key;
  };
  // The settings name no cipher, so Decode has the key's length to go by: 32, 24 and 16 bytes for
  // AES-256, 192 and 128.
  for (const auto& [cipher, key] :
       {Case{"aes-256-cbc", "0123456789abcdef0123456789abcdef"},
        Case{"aes-192-cbc", "0123456789abcdef01234567"}, Case{"aes-128-cbc", "0123456789abcdef"}}) {
    // CBC padding adds at least one byte: 0 and 1 become one block, 16 becomes two, and 47 becomes
    // 48 bytes, which is 64 base64 characters, exactly one full line. 5000 becomes 5008 bytes, or
    // 6680 characters over many lines.
    for (std::size_t size : {0, 1, 16, 47, 5000}) {
      for (bool oneLine : {false, true}) {
        const auto script = Script(size);
        const auto body = OpensslEncrypt(dir, cipher, Cipher(key), script, oneLine);
        // Up to 47 bytes of script fill one line at most, so a line break before the end can be
        // expected just for the longer size.
        if (!oneLine && size > 47) {
          ASSERT_NE(body.find('\n'), body.size() - 1) << "openssl wraps its lines";
        }
        const auto file = "\x12\xA2" + body;
        EXPECT_EQ(CryptUtil::Decode(ViewOf(file), Cipher(key)), script) << cipher << " " << size;
      }
    }
  }
}

TEST(ScriptForms, OpensslDecryptsWhatAesHelperEncrypts) {
  testsupport::TempDir dir;
  const auto key = Cipher("0123456789abcdef0123456789abcdef");
  const auto script = Script(3000);
  WriteFile(dir / "cipher.b64", Encrypt::AesHelper::Encrypt(script, key.scriptKey, key.scriptIv));
  // The -A switch makes openssl read the base64 text as a single line. A failed run stops the test
  // here, since there would be no plain.lua to compare.
  ASSERT_EQ(RunCommand({"openssl", "enc", "-d", "-aes-256-cbc", "-base64", "-A", "-K", HexOf(key.scriptKey),
                        "-iv", HexOf(key.scriptIv), "-in", (dir / "cipher.b64").string(), "-out",
                        (dir / "plain.lua").string()}),
            0);
  EXPECT_EQ(ReadFile(dir / "plain.lua"), script);
}

}  // namespace
}  // namespace Runtime
