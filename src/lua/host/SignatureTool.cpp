/*
 * Splits signed data into signature and payload, and returns a copy of the payload once the
 * signature holds. The Verifier, built in the constructor from the key blob, keeps the OpenSSL
 * objects that each check uses again: it hashes the payload, then checks the signature against
 * that digest. Without a key there is no Verifier, and data long enough to be split is refused.
 */
#include "lua/host/SignatureTool.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "boot/BuildSettings.h"
#include "boot/PublicKeyBlob.h"
#include "lua/host/CryptErrors.h"
#include "lua/host/RsaKeyBlob.h"

namespace Runtime {

// The RSA verifier (set up once for PKCS #1 v1.5 over a SHA-1 DigestInfo) and the SHA-1 hasher.
struct SignatureTool::Verifier {
  RsaKey key;
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> rsa{nullptr, EVP_PKEY_CTX_free};
  std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> sha1{nullptr, EVP_MD_free};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> hasher{nullptr, EVP_MD_CTX_free};

  explicit Verifier(const PublicKeyBlob& blob) : key(RsaKeyFromBlob(blob)) {
    rsa.reset(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    sha1.reset(EVP_MD_fetch(nullptr, "SHA1", nullptr));
    hasher.reset(EVP_MD_CTX_new());
    // The init must come first, as padding and digest are settings of the operation it starts.
    // Naming the digest makes the check cover the SHA-1 DigestInfo, not just the bare 20-byte
    // hash.
    if (!rsa || !sha1 || !hasher || EVP_PKEY_verify_init(rsa.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(rsa.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_CTX_set_signature_md(rsa.get(), sha1.get()) <= 0)
      throw CryptographicError("the signature verifier cannot be set up");
  }

  bool Holds(ByteView signature, ByteView payload) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    // Initialising again drops the state of the previous payload, even one whose hashing failed
    // midway.
    const bool hashed = EVP_DigestInit_ex(hasher.get(), sha1.get(), nullptr) &&
                        EVP_DigestUpdate(hasher.get(), payload.data(), payload.size()) &&
                        EVP_DigestFinal_ex(hasher.get(), digest, &digestSize);
    // EVP_PKEY_verify gives 1 for a match, but 0 or a negative number otherwise, so a plain truth
    // test would accept an error.
    const bool valid =
        hashed && EVP_PKEY_verify(rsa.get(), signature.data(), signature.size(), digest, digestSize) == 1;
    ERR_clear_error();  // a refused signature leaves its reasons queued
    return valid;
  }
};

SignatureTool::SignatureTool() : SignatureTool(BuildSettings::Load().scriptPublicKey) {}

SignatureTool::SignatureTool(std::string_view publicKey) {
  if (!publicKey.empty()) verifier_ = std::make_unique<Verifier>(PublicKeyBlob::FromBase64(publicKey));
}

SignatureTool::~SignatureTool() = default;

std::optional<ScriptBytes> SignatureTool::LoadAndVerify(std::optional<ByteView> data) {
  if (!data) return std::nullopt;
  // The split below needs at least 128 bytes; exactly 128 pass and leave an empty payload, whose
  // signature is still checked.
  if (data->size() < kSignatureSize) throw InvalidProgramError("data length less than 128!");
  const ByteView signature = data->first(kSignatureSize), payload = data->subspan(kSignatureSize);
  if (!verifier_)
    throw CryptographicError(
        "a signed script cannot be verified: build-settings.json has no \"script_public_key\"");
  if (!verifier_->Holds(signature, payload)) throw InvalidProgramError("data has invalid signature!");
  return ScriptBytes(payload.begin(), payload.end());
}

std::string SignatureTool::GetText(std::optional<ByteView> data) {
  const auto payload = LoadAndVerify(data);
  return payload ? std::string(payload->begin(), payload->end()) : std::string();
}

}  // namespace Runtime
