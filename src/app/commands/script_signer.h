#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "lua/host/RsaKeyBlob.h"

namespace app {

// The build tooling's side of the signed script form: the private key and the signature. The app
// itself only ever verifies (Runtime::SignatureTool).

// The private key of a PEM file (any form `openssl genrsa` or `openssl genpkey` writes, unencrypted).
// Throws std::invalid_argument (a text that follows the path) when the file holds none or the key
// is not a 1024-bit RSA key.
Runtime::RsaKey ReadSigningKey(const std::filesystem::path& pem);

// The 128-byte RSASSA-PKCS1-v1_5 signature with SHA-1 of `payload`.
std::string SignPayload(EVP_PKEY& key, std::string_view payload);

}  // namespace app
