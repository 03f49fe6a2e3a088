// The signed form against signatures made by the openssl command line, with keys made at test time.
#include "lua/host/SignatureTool.h"

#include <gtest/gtest.h>

#include "lua/host/AesHelper.h"
#include "lua/host/CryptErrors.h"
#include "lua/host/CryptUtil.h"
#include "lua/host/RsaKeyBlob.h"
#include "support/engine_fixture.h"
#include "support/nginx.h"
#include "support/openssl_keys.h"

namespace Runtime {
namespace {

using testsupport::OpensslSign;
using testsupport::ReadFile;

ScriptBytes Bytes(std::string_view text) { return ScriptBytes(text.begin(), text.end()); }

// `PUBLIC_KEY` text of a PEM public key file, as `cardshell script keyblob` makes it.
std::string KeyBlobOf(const std::filesystem::path& publicPem) {
  // PublicKeyFromPem throws std::invalid_argument for text that is not a usable key, so a bad file
  // ends here with an exception and not with an empty blob.
  return BlobFromRsaKey(*PublicKeyFromPem(ReadFile(publicPem))).ToBase64();
}

BuildSettings Cipher() {
  BuildSettings settings;
  settings.scriptKey = "0123456789abcdef0123456789abcdef";
  settings.scriptIv = "fedcba9876543210";
  return settings;
}

// The key pair is made once for the whole suite, as generating RSA keys is slow, and each test
// gets its own SignatureTool built from the shared public key.
class SignedForm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testsupport::TempDir;
    // The key files are written into dir_, so the directory has to exist first; the teardown
    // deletes in the reverse order.
    key_ = new testsupport::RsaKeyPair(testsupport::MakeRsaKeyPair(dir_->path()));
  }
  static void TearDownTestSuite() {
    delete key_;
    delete dir_;
  }

  // `payload` behind its openssl-made signature.
  static ScriptBytes Signed(const std::string& payload) {
    // The signature comes first and the payload follows unchanged, so the payload starts at byte
    // 128.
    return Bytes(OpensslSign(*key_, payload, dir_->path()) + payload);
  }

  // Catches InvalidProgramError alone: an exception of another type escapes and fails the test,
  // which keeps a bad file distinct from a missing key.
  static void ExpectInvalidProgram(SignatureTool& tool, const ScriptBytes& data, const std::string& message) {
    try {
      tool.LoadAndVerify(ByteView(data));
      ADD_FAILURE() << "accepted " << data.size() << " bytes";
    } catch (const InvalidProgramError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }

  static testsupport::TempDir* dir_;
  static testsupport::RsaKeyPair* key_;
  // Reads key_ while the fixture is being constructed, which works because SetUpTestSuite runs
  // before the first fixture of the suite is built.
  SignatureTool tool_{KeyBlobOf(key_->publicPem)};
};

testsupport::TempDir* SignedForm::dir_ = nullptr;
testsupport::RsaKeyPair* SignedForm::key_ = nullptr;

TEST_F(SignedForm, AnOpensslSignatureVerifiesAndThePayloadComesBack) {
  const std::string script = "print('signed')";
  const auto data = Signed(script);
  // A 1024-bit RSA key gives a signature of 1024 / 8 = 128 bytes.
  ASSERT_EQ(data.size(), 128 + script.size());
  EXPECT_EQ(tool_.LoadAndVerify(ByteView(data)), Bytes(script));
  EXPECT_EQ(tool_.GetText(ByteView(data)), script);
  // CryptUtil verifies first and then looks for the marker; this payload has none, so nothing is
  // decrypted.
  EXPECT_EQ(CryptUtil::LuaToBytes(ByteView(data), tool_, Cipher()), Bytes(script))
      << "a plain payload as it is";
  EXPECT_EQ(CryptUtil::LuaToString(ByteView(data), tool_, Cipher()), script);
}

TEST_F(SignedForm, AProtectedPayloadIsVerifiedThenDecrypted) {
  const std::string script = "return 'both forms'";
  // The script is encrypted first and the signature is made over the marker and the ciphertext, so
  // the check needs no decryption.
  const auto data =
      Signed("\x12\xA2" + Encrypt::AesHelper::Encrypt(script, Cipher().scriptKey, Cipher().scriptIv));
  EXPECT_EQ(CryptUtil::LuaToBytes(ByteView(data), tool_, Cipher()), Bytes(script));
  EXPECT_EQ(CryptUtil::LuaToString(ByteView(data), tool_, Cipher()), script);
}

TEST_F(SignedForm, OneFlippedBitAnywhereIsAnInvalidSignature) {
  const auto data = Signed("return 1 -- a small file");
  // Covers signature and payload alike: 128 + 24 bytes make 1216 damaged copies. Bit 13, for
  // example, is byte 1 with mask 32.
  for (std::size_t bit = 0; bit < data.size() * 8; ++bit) {
    auto damaged = data;
    damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    ExpectInvalidProgram(tool_, damaged, "data has invalid signature!");
  }
  // The same tool has just refused every copy, so this shows that a failure leaves nothing behind
  // in it.
  EXPECT_EQ(tool_.LoadAndVerify(ByteView(data)).has_value(), true) << "the verifier is usable after failures";
}

TEST_F(SignedForm, TheEdgesOfTheForm) {
  // Length is checked before the signature: 127 zero bytes fail on length, and 128 of them get as
  // far as the signature check.
  ExpectInvalidProgram(tool_, ScriptBytes(127, 0), "data length less than 128!");
  ExpectInvalidProgram(tool_, ScriptBytes{}, "data length less than 128!");
  ExpectInvalidProgram(tool_, ScriptBytes(128, 0), "data has invalid signature!");
  // No data is not an error: nullopt passes through as nullopt, or as empty text from GetText.
  EXPECT_EQ(tool_.LoadAndVerify(std::nullopt), std::nullopt);
  EXPECT_EQ(tool_.GetText(std::nullopt), "");
  EXPECT_EQ(CryptUtil::LuaToBytes(std::nullopt, tool_, Cipher()), std::nullopt);

  // A bare signature over nothing is valid. The result is an empty byte vector, which callers can
  // tell apart from the nullopt above.
  const auto empty = Signed("");
  ASSERT_EQ(empty.size(), 128u);
  EXPECT_EQ(CryptUtil::LuaToBytes(ByteView(empty), tool_, Cipher()), ScriptBytes{});
  EXPECT_EQ(CryptUtil::LuaToString(ByteView(empty), tool_, Cipher()), "");
}

TEST_F(SignedForm, TheTwoFormsAreNotInterchangeable) {
  const auto data = Signed("print('x')");
  // The key is new on each run, so the first signature bytes vary and may by chance equal the two
  // marker bytes; the comparison below would then mean nothing.
  if (CryptUtil::IsProtected(ByteView(data)))
    GTEST_SKIP() << "the signature happens to start with the marker";
  EXPECT_EQ(CryptUtil::DeCryptToBytes(ByteView(data), Cipher()), data) << "the signed file comes back whole";
}

TEST_F(SignedForm, AnotherKeysSignatureOrNoKeyFails) {
  auto other = testsupport::MakeRsaKeyPair(dir_->path(), "other");
  const std::string payload = "print('other')";
  // Built by hand because Signed() uses the suite's key.
  const auto data = Bytes(OpensslSign(other, payload, dir_->path()) + payload);
  ExpectInvalidProgram(tool_, data, "data has invalid signature!");
  // The counterpart to the refusal above: the same bytes verify under their own key, so the key
  // was the reason.
  EXPECT_EQ(SignatureTool(KeyBlobOf(other.publicPem)).LoadAndVerify(ByteView(data)), Bytes(payload));

  // An empty key is accepted by the constructor and reported on the first verification, with
  // CryptographicError, since the settings are at fault and not the file.
  SignatureTool none("");
  try {
    none.LoadAndVerify(ByteView(data));
    ADD_FAILURE() << "verified without a key";
  } catch (const CryptographicError& e) {
    EXPECT_EQ(std::string(e.what()),
              "a signed script cannot be verified: build-settings.json has no \"script_public_key\"");
  }
}

TEST_F(SignedForm, TheKeyBlobReadsBothPemFormsAndRefusesOtherKeys) {
  const auto pkcs1 = dir_->path() / "key.rsa.pem";
  // -RSAPublicKey_out writes the PKCS#1 form of the same key, and both forms must give the same
  // blob.
  ASSERT_EQ(testsupport::RunCommand({"openssl", "rsa", "-in", key_->privatePem.string(), "-RSAPublicKey_out",
                                     "-out", pkcs1.string()}),
            0);
  EXPECT_EQ(KeyBlobOf(pkcs1), KeyBlobOf(key_->publicPem));

  // The signed form has a fixed 128-byte signature, and a 2048-bit key would produce 256 bytes, so
  // the key is refused when the blob is made.
  auto big = testsupport::MakeRsaKeyPair(dir_->path(), "big", 2048);
  try {
    KeyBlobOf(big.publicPem);
    ADD_FAILURE() << "a 2048-bit key made a blob";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "is a 2048-bit RSA key: the signature key must be 1024-bit RSA");
  }
  // An elliptic curve key is a well-formed PEM public key that holds no RSA numbers, so it tests
  // the key type and not the parsing.
  const auto ec = dir_->path() / "ec.pem", ecPublic = dir_->path() / "ec.pub.pem";
  ASSERT_EQ(
      testsupport::RunCommand({"openssl", "ecparam", "-name", "prime256v1", "-genkey", "-out", ec.string()}),
      0);
  ASSERT_EQ(
      testsupport::RunCommand({"openssl", "ec", "-in", ec.string(), "-pubout", "-out", ecPublic.string()}),
      0);
  EXPECT_THROW(KeyBlobOf(ecPublic), std::invalid_argument);
  EXPECT_THROW(PublicKeyFromPem("not a key"), std::invalid_argument);
}

class SignedFormApp : public testsupport::EngineTest {};

TEST_F(SignedFormApp, TheSharedInstanceVerifiesWithTheAppsPublicKey) {
  testsupport::TempDir keys;
  auto key = testsupport::MakeRsaKeyPair(keys.path());
  // The calls below pass neither tool nor settings, so the key, IV and public key must be in this
  // file before the first of them runs.
  testsupport::WriteFile(
      resources_ / "build-settings.json",
      R"({"script_key": "0123456789abcdef0123456789abcdef", "script_iv": "fedcba9876543210",)"
      R"( "script_public_key": ")" +
          KeyBlobOf(key.publicPem) + "\"}");
  const std::string script = "return 'the app'";
  const auto payload =
      "\x12\xA2" + Encrypt::AesHelper::Encrypt(script, Cipher().scriptKey, Cipher().scriptIv);
  const auto data = Bytes(OpensslSign(key, payload, keys.path()) + payload);
  EXPECT_EQ(CryptUtil::LuaToBytes(ByteView(data)), Bytes(script));
  EXPECT_EQ(CryptUtil::LuaToString(ByteView(data)), script);
  // GetText verifies and strips the signature but does not decrypt, so the marker and ciphertext
  // come back as they were signed.
  EXPECT_EQ(SignatureTool::Instance().GetText(ByteView(data)), payload);
}

}  // namespace
}  // namespace Runtime
