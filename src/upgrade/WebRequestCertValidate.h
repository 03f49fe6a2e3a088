#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/web_certificate.h"

namespace Runtime {

// Accepts only a server whose certificate carries the pinned public key: the DER RSA public key
// of the certificate's subject public key information, as upper-case hexadecimal.
class WebRequestCertValidate : public engine::CertificateHandler {
 public:
  explicit WebRequestCertValidate(std::string pubKey) : PUB_KEY(std::move(pubKey)) {}

  // The DER bytes of the presented certificate; false for anything that is not a certificate.
  bool ValidateCertificate(const std::vector<std::uint8_t>& certificateData) override;

  std::string PUB_KEY;
};

// The public key of a DER X.509 certificate as upper-case hexadecimal (the key bits of the subject
// public key information, without the algorithm identifier); empty when the bytes are no certificate.
std::string CertificatePublicKeyHex(const std::vector<std::uint8_t>& certificateData);

}  // namespace Runtime
