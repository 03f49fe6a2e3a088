#include "lua/host/CryptUtil.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/base64.h"
#include "lua/host/AesHelper.h"
#include "lua/host/CryptErrors.h"
#include "support/engine_fixture.h"

namespace Runtime {
namespace {

using Encrypt::AesHelper;

BuildSettings Cipher(const std::string& key = "0123456789abcdef0123456789abcdef") {
  BuildSettings settings;
  settings.scriptKey = key;
  settings.scriptIv = "fedcba9876543210";
  return settings;
}

ScriptBytes Bytes(std::string_view text) { return ScriptBytes(text.begin(), text.end()); }

// The decrypt-only form of `script`: the marker, then the Base64 ciphertext.
ScriptBytes Protect(const std::string& script, const BuildSettings& settings = Cipher()) {
  return Bytes("\x12\xA2" + AesHelper::Encrypt(script, settings.scriptKey, settings.scriptIv));
}

// A ciphertext that decrypts to a final block ending in 0, which no PKCS#7 padding does: the first
// block of the ciphertext of such a block.
ScriptBytes BadlyPadded() {
  const auto settings = Cipher();
  std::vector<std::uint8_t> cipher;
  engine::DecodeBase64(
      AesHelper::Encrypt(std::string("0123456789abcde\0", 16), settings.scriptKey, settings.scriptIv),
      cipher);
  cipher.resize(16);
  return Bytes("\x12\xA2" + engine::EncodeBase64(cipher));
}

TEST(CryptUtil, TheDecryptOnlyReadersEdgeCases) {
  const std::string script = "return {answer = 42, text = '中文'}";
  const ScriptBytes plainWithMarkerByte = {0x12, 'x', 'y'};
  struct Case {
    const char* name;
    std::optional<ScriptBytes> input;
    std::optional<ScriptBytes> bytes;  // what DeCryptToBytes gives
    std::string text;                  // what Decode gives
  };
  const Case cases[] = {
      {"absent", std::nullopt, std::nullopt, ""},
      {"empty", ScriptBytes{}, std::nullopt, ""},
      {"one byte", ScriptBytes{0x12}, ScriptBytes{0x12}, "\x12"},
      {"plain", Bytes(script), Bytes(script), script},
      {"first marker byte only", plainWithMarkerByte, plainWithMarkerByte, "\x12xy"},
      {"second marker byte only", Bytes("x\xA2y"), Bytes("x\xA2y"), "x\xA2y"},
      {"protected", Protect(script), Bytes(script), script},
      {"protected empty script", Protect(""), ScriptBytes{}, ""},
      {"protected, wrapped Base64",
       Bytes("\x12\xA2" +
             AesHelper::Encrypt(std::string(100, 'a'), Cipher().scriptKey, Cipher().scriptIv)
                 .insert(64, "\r\n") +
             "\n"),
       Bytes(std::string(100, 'a')), std::string(100, 'a')},
  };
  for (const auto& c : cases) {
    std::optional<ByteView> input;
    if (c.input) input = ByteView(*c.input);
    EXPECT_EQ(CryptUtil::DeCryptToBytes(input, Cipher()), c.bytes) << c.name;
    EXPECT_EQ(CryptUtil::Decode(input, Cipher()), c.text) << c.name;
  }
}

TEST(CryptUtil, DamagedProtectedDataRaisesTheErrorOfItsKind) {
  struct Case {
    const char* name;
    ScriptBytes input;
    bool formatError;  // else a cryptographic error
    const char* message;
  };
  const Case cases[] = {
      {"the marker alone", Bytes("\x12\xA2"), false, "the ciphertext is empty"},
      {"not Base64", Bytes("\x12\xA2not base64!"), true, "the text is not valid Base64 (at character 3)"},
      {"not UTF-8", Bytes("\x12\xA2\xff\xfe\xfd\xfc"), true, "the text is not valid Base64 (at character 0)"},
      {"a body cut short", Bytes("\x12\xA2QUJD"), false,
       "the ciphertext is 3 bytes, not a whole number of 16-byte blocks"},
      {"bad padding", BadlyPadded(), false, "the padding is invalid"},
  };
  for (const auto& c : cases) {
    for (bool text : {false, true}) {
      try {
        text ? (void)CryptUtil::Decode(ByteView(c.input), Cipher())
             : (void)CryptUtil::DeCryptToBytes(ByteView(c.input), Cipher());
        ADD_FAILURE() << c.name << ": no error";
      } catch (const FormatError& e) {
        EXPECT_TRUE(c.formatError) << c.name << ": " << e.what();
        EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << c.name << ": " << e.what();
      } catch (const CryptographicError& e) {
        EXPECT_FALSE(c.formatError) << c.name << ": " << e.what();
        EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << c.name << ": " << e.what();
      }
    }
  }
}

TEST(CryptUtil, AWrongKeyFailsThePaddingOrGivesOtherText) {
  const std::string script(1000, 's');
  const auto data = Protect(script);
  try {
    EXPECT_NE(CryptUtil::Decode(ByteView(data), Cipher("0123456789abcdef0123456789abcdeF")), script);
  } catch (const CryptographicError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("the padding is invalid")) << e.what();
  }
}

TEST(CryptUtil, WithoutAKeyAProtectedScriptFailsClearlyAndAPlainOnePasses) {
  const BuildSettings none;
  EXPECT_EQ(CryptUtil::Decode(ByteView(Bytes("print(1)")), none), "print(1)");
  try {
    CryptUtil::Decode(ByteView(Protect("print(1)")), none);
    ADD_FAILURE() << "decoded without a key";
  } catch (const CryptographicError& e) {
    EXPECT_EQ(
        std::string(e.what()),
        "a protected script cannot be read: build-settings.json has no \"script_key\" and \"script_iv\"");
  }
}

TEST(CryptUtil, AnyBodyBehindTheMarkerGivesTextOrOneOfTheTwoErrors) {
  // Mostly Base64 characters, with padding and line breaks where they may or may not stand, and
  // damaged copies of a real body: the reader's every branch, never more than its two errors.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/==\r\n\x80";
  const auto real = Protect(std::string(100, 'r'));
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    ScriptBytes data = {0x12, 0xA2};
    if (round % 2) {
      data = real;
      data[2 + random() % (data.size() - 2)] =
          static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]);
      data.resize(2 + random() % (data.size() - 1));
    } else {
      for (std::size_t n = random() % 70; n > 0; --n) data.push_back(alphabet[random() % alphabet.size()]);
    }
    try {
      CryptUtil::Decode(ByteView(data), Cipher());
    } catch (const FormatError&) {
    } catch (const CryptographicError&) {
    }
  }
}

class CryptUtilApp : public testsupport::EngineTest {};

TEST_F(CryptUtilApp, ReadsTheKeyFromTheAppsBuildSettingsOnlyForProtectedData) {
  const auto protectedScript = Protect("return 'protected'");
  testsupport::WriteFile(
      resources_ / "build-settings.json",
      R"({"script_key": "0123456789abcdef0123456789abcdef", "script_iv": "fedcba9876543210"})");
  EXPECT_EQ(CryptUtil::Decode(ByteView(protectedScript)), "return 'protected'");
  EXPECT_EQ(CryptUtil::DeCryptToBytes(ByteView(protectedScript)), Bytes("return 'protected'"));

  testsupport::WriteFile(resources_ / "build-settings.json", R"({"script_key": "short"})");
  EXPECT_EQ(CryptUtil::Decode(ByteView(Bytes("return 'plain'"))), "return 'plain'");
  EXPECT_THROW(CryptUtil::Decode(ByteView(protectedScript)), BuildSettingsError);

  testsupport::WriteFile(resources_ / "build-settings.json", "{}");
  EXPECT_THROW(CryptUtil::DeCryptToBytes(ByteView(protectedScript)), CryptographicError);
}

}  // namespace
}  // namespace Runtime
