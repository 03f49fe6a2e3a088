#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// An RSA key pair made at test time by the openssl command line: the private key (PEM) and its
// public key (PEM, SubjectPublicKeyInfo).
struct RsaKeyPair {
  std::filesystem::path privatePem;
  std::filesystem::path publicPem;
};

// `openssl genrsa BITS` into DIR/NAME.pem, and `openssl rsa -pubout` into DIR/NAME.pub.pem.
RsaKeyPair MakeRsaKeyPair(const std::filesystem::path& dir, const std::string& name = "key", int bits = 1024);

// The signature `openssl dgst -sha1 -sign` makes of `payload` (RSASSA-PKCS1-v1_5 over SHA-1).
std::string OpensslSign(const RsaKeyPair& key, const std::string& payload, const std::filesystem::path& dir);

}  // namespace testsupport
