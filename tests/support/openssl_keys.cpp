#include "support/openssl_keys.h"

#include <stdexcept>

#include "support/nginx.h"

namespace testsupport {

RsaKeyPair MakeRsaKeyPair(const std::filesystem::path& dir, const std::string& name, int bits) {
  RsaKeyPair key{dir / (name + ".pem"), dir / (name + ".pub.pem")};
  if (RunCommand({"openssl", "genrsa", "-out", key.privatePem.string(), std::to_string(bits)}) != 0 ||
      RunCommand(
          {"openssl", "rsa", "-in", key.privatePem.string(), "-pubout", "-out", key.publicPem.string()}) != 0)
    throw std::runtime_error("openssl could not make an RSA key");
  return key;
}

std::string OpensslSign(const RsaKeyPair& key, const std::string& payload, const std::filesystem::path& dir) {
  const auto in = dir / "to-sign.bin", out = dir / "signature.bin";
  WriteFile(in, payload);
  if (RunCommand({"openssl", "dgst", "-sha1", "-sign", key.privatePem.string(), "-out", out.string(),
                  in.string()}) != 0)
    throw std::runtime_error("openssl could not sign");
  return ReadFile(out);
}

}  // namespace testsupport
