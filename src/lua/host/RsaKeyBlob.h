#pragma once

#include <openssl/evp.h>

#include <memory>
#include <string_view>

#include "boot/PublicKeyBlob.h"

namespace Runtime {

struct RsaKeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using RsaKey = std::unique_ptr<EVP_PKEY, RsaKeyFree>;

// The OpenSSL public key a blob describes.
RsaKey RsaKeyFromBlob(const PublicKeyBlob& blob);

// The public key of PEM text ("BEGIN PUBLIC KEY", or PKCS #1's "BEGIN RSA PUBLIC KEY"). Throws
// std::invalid_argument when the text holds neither.
RsaKey PublicKeyFromPem(std::string_view pem);

// The blob of a key's public part. Throws std::invalid_argument saying what the key is when it is
// not a 1024-bit RSA key with an exponent of at most 32 bits, the only keys a blob can carry.
PublicKeyBlob BlobFromRsaKey(const EVP_PKEY& key);

}  // namespace Runtime
