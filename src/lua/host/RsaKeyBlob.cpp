/*
 * Converts between the fixed-size key blob and OpenSSL's key objects, and reads a public key from
 * PEM text. A PEM key becomes a blob by way of PublicKeyFromPem and then BlobFromRsaKey, which
 * accepts only what the blob can carry; RsaKeyFromBlob builds a usable key from the blob again.
 * Unfit input throws std::invalid_argument, while a key that OpenSSL cannot build throws
 * CryptographicError.
 */
#include "lua/host/RsaKeyBlob.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/param_build.h>

#include <stdexcept>
#include <string>

#include "lua/host/CryptErrors.h"

namespace Runtime {
namespace {

struct BignumFree {
  void operator()(BIGNUM* number) const { BN_free(number); }
};
using Bignum = std::unique_ptr<BIGNUM, BignumFree>;

// The null start makes OpenSSL allocate the number, which the returned Bignum then owns.
Bignum Parameter(const EVP_PKEY& key, const char* name) {
  BIGNUM* number = nullptr;
  if (!EVP_PKEY_get_bn_param(&key, name, &number))
    throw std::invalid_argument("has no RSA parameter " + std::string(name));
  return Bignum(number);
}

// Throws on every call, so code after a failed check can rely on the pointers tested there.
void Fail(const char* what) {
  throw CryptographicError(std::string("the signature key cannot be built: ") + what);
}

}  // namespace

RsaKey RsaKeyFromBlob(const PublicKeyBlob& blob) {
  // BN_bin2bn reads big-endian, so the blob holds its modulus most significant byte first;
  // BN_bn2binpad below writes the same order.
  Bignum modulus(BN_bin2bn(blob.modulus.data(), static_cast<int>(blob.modulus.size()), nullptr));
  Bignum exponent(BN_new());
  if (!modulus || !exponent || !BN_set_word(exponent.get(), blob.exponent)) Fail("out of memory");
  std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> builder(OSSL_PARAM_BLD_new(),
                                                                          OSSL_PARAM_BLD_free);
  // The builder keeps pointers to the two numbers, not copies, so both must outlive the
  // OSSL_PARAM_BLD_to_param call.
  if (!builder || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) ||
      !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()))
    Fail("out of memory");
  std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(builder.get()),
                                                                 OSSL_PARAM_free);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
      EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
  EVP_PKEY* key = nullptr;
  if (!params || !context || EVP_PKEY_fromdata_init(context.get()) <= 0 ||
      EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0)
    Fail("OpenSSL refuses the modulus and exponent");
  return RsaKey(key);
}

RsaKey PublicKeyFromPem(std::string_view pem) {
  EVP_PKEY* key = nullptr;
  // "type-specific" is PKCS #1's RSAPublicKey, "SubjectPublicKeyInfo" the usual "PUBLIC KEY".
  for (const char* structure : {"SubjectPublicKeyInfo", "type-specific"}) {
    std::unique_ptr<OSSL_DECODER_CTX, decltype(&OSSL_DECODER_CTX_free)> decoder(
        OSSL_DECODER_CTX_new_for_pkey(&key, "PEM", structure, nullptr, EVP_PKEY_PUBLIC_KEY, nullptr, nullptr),
        OSSL_DECODER_CTX_free);
    // OSSL_DECODER_from_data advances the pointer and shrinks the size, so each attempt needs its
    // own copies to start from the beginning of the text.
    const auto* data = reinterpret_cast<const unsigned char*>(pem.data());
    std::size_t size = pem.size();
    if (decoder && OSSL_DECODER_from_data(decoder.get(), &data, &size) && key) break;
  }
  // An attempt that did not match can leave errors queued even when the other one succeeds, and a
  // later reader of the queue would take them for its own.
  ERR_clear_error();
  if (!key) throw std::invalid_argument("holds no PEM public key (\"BEGIN PUBLIC KEY\")");
  return RsaKey(key);
}

PublicKeyBlob BlobFromRsaKey(const EVP_PKEY& key) {
  if (EVP_PKEY_get_base_id(&key) != EVP_PKEY_RSA) {
    const char* type = EVP_PKEY_get0_type_name(&key);
    throw std::invalid_argument(std::string("is ") + (type ? std::string("a ") + type + " key" : "a key") +
                                ", not RSA: the signature key must be 1024-bit RSA");
  }
  if (const int bits = EVP_PKEY_get_bits(&key); bits != 1024)
    throw std::invalid_argument("is a " + std::to_string(bits) +
                                "-bit RSA key: the signature key must be 1024-bit RSA");
  const auto modulus = Parameter(key, OSSL_PKEY_PARAM_RSA_N);
  const auto exponent = Parameter(key, OSSL_PKEY_PARAM_RSA_E);
  // This keeps the narrowing cast below lossless: 65537, for example, needs 17 bits and passes,
  // while a 33-bit exponent is refused.
  if (BN_num_bits(exponent.get()) > 32)
    throw std::invalid_argument("has a public exponent longer than the 32 bits a key blob holds");
  PublicKeyBlob blob;
  blob.exponent = static_cast<std::uint32_t>(BN_get_word(exponent.get()));
  // Pads with leading zeros to the full array size; a 1024-bit modulus takes 1024 / 8 = 128 bytes.
  BN_bn2binpad(modulus.get(), blob.modulus.data(), static_cast<int>(blob.modulus.size()));
  return blob;
}

}  // namespace Runtime
