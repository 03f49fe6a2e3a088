// The demo content's build signs its scripts with a private key file when it is given one, as a
// studio's build does for an app that requires signed scripts.
#include <gtest/gtest.h>

#include "boot/BuildSettings.h"
#include "engine/bundle_content.h"
#include "lua/host/CryptErrors.h"
#include "lua/host/CryptUtil.h"
#include "lua/host/RsaKeyBlob.h"
#include "lua/host/SignatureTool.h"
#include "support/nginx.h"
#include "support/openssl_keys.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ReadFile;

const std::filesystem::path kSource = CARDSHELL_DEMO_SOURCE_DIR;

TEST(DemoContentBuild, SignsTheScriptsAndTheSchemaWithTheGivenPrivateKey) {
  testsupport::TempDir dir;
  // A fresh pair for each run: the build gets the private half, the verifier below the public half
  // alone.
  const auto key = testsupport::MakeRsaKeyPair(dir.path());
  const auto output = dir / "content";
  // SIGN_KEY is the one definition here that has to do with signing, and like the others it must
  // come before -P.
  ASSERT_EQ(
      testsupport::RunCommand({CARDSHELL_CMAKE, "-DSOURCE=" + kSource.string(), "-DOUTPUT=" + output.string(),
                               "-DTOOL=" CARDSHELL_EXE, "-DMSGFMT=msgfmt", "-DAPP_VER=1.0.0", "-DFROM=1.0.0",
                               "-DTO=1.0.1", "-DPLATFORM=Android", "-DSIGN_KEY=" + key.privatePem.string(),
                               "-P", (kSource / "BuildContent.cmake").string()}),
      0);
  const auto bundle = engine::BundleContent::Read(ReadFile(output / "app/shipped/lua_scripts.unity3d"),
                                                  "lua_scripts.unity3d");
  const auto schemas =
      engine::BundleContent::Read(ReadFile(output / "app/shipped/proto.unity3d"), "proto.unity3d");
  ASSERT_EQ(schemas.entries().size(), 1u) << "the schema alone, nothing left over from signing";
  const auto settings = Runtime::BuildSettings::FromText(ReadFile(kSource / "resources/build-settings.json"));
  // The public key goes from PEM to a key blob to base64, the form SignatureTool is built from.
  Runtime::SignatureTool verifier(
      Runtime::BlobFromRsaKey(*Runtime::PublicKeyFromPem(ReadFile(key.publicPem))).ToBase64());
  ASSERT_GT(bundle.entries().size(), 1u) << "the entry script and its modules";
  // A copy, so adding the schema leaves `bundle` as it was read. The loop then holds scripts and
  // schema to the same checks.
  auto signedEntries = bundle.entries();
  signedEntries.insert(schemas.entries().begin(), schemas.entries().end());
  for (const auto& [path, entry] : signedEntries) {
    SCOPED_TRACE(path);
    const auto stored = Runtime::ViewOf(*entry.bytes);
    // The signature takes the first 128 bytes of a stored entry, and the protected content starts
    // right after it.
    EXPECT_TRUE(Runtime::CryptUtil::IsProtected(stored.subspan(128)))
        << "the decrypt-only form behind the signature";
    // Takes the entry whole, signature in front, unlike the check above.
    EXPECT_FALSE(Runtime::CryptUtil::LuaToString(stored, verifier, settings).empty());
    auto tampered = *entry.bytes;
    // Flips the lowest bit of the last byte, 0x41 becoming 0x40 for instance. The length and the
    // leading signature stay as they were, so the signature no longer matches the content.
    // `tampered` is a copy, and the bundle's own bytes are still good for the check after the
    // loop.
    tampered.back() = static_cast<char>(tampered.back() ^ 0x01);
    EXPECT_THROW(verifier.LoadAndVerify(Runtime::ViewOf(tampered)), Runtime::InvalidProgramError);
  }
  // Reading back a known line shows that the result is the script's source and not merely some
  // non-empty text. The shipped script names 1.0.0, not the 1.0.1 given as TO.
  const auto& main = *bundle.entries().at("Assets/Scripts/LuaScripts/main.lua.bytes").bytes;
  EXPECT_NE(Runtime::CryptUtil::LuaToString(Runtime::ViewOf(main), verifier, settings)
                .find("local version = \"1.0.0\""),
            std::string::npos);
}

}  // namespace
