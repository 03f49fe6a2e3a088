/*
 * Extracts the public key bits of a presented certificate with OpenSSL as hexadecimal text and
 * compares that text with the pinned key. The comparison is exact, so a pin in lower-case digits
 * matches nothing.
 */
#include "upgrade/WebRequestCertValidate.h"

#include <openssl/x509.h>

#include <memory>

namespace Runtime {
namespace {

struct X509Deleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};

}  // namespace

std::string CertificatePublicKeyHex(const std::vector<std::uint8_t>& certificateData) {
  // d2i_X509 moves the pointer it is given past what it has read, so it gets a copy.
  const unsigned char* cursor = certificateData.data();
  std::unique_ptr<X509, X509Deleter> certificate(
      d2i_X509(nullptr, &cursor, static_cast<long>(certificateData.size())));
  if (!certificate) return "";
  // The key still belongs to the certificate: it is not freed here, and must not be used after it.
  const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate.get());
  if (!key) return "";
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(static_cast<std::size_t>(key->length) * 2);
  for (int i = 0; i < key->length; ++i) {
    hex += kDigits[key->data[i] >> 4];
    hex += kDigits[key->data[i] & 15];
  }
  return hex;
}

bool WebRequestCertValidate::ValidateCertificate(const std::vector<std::uint8_t>& certificateData) {
  auto presented = CertificatePublicKeyHex(certificateData);
  // An empty pin would otherwise match a certificate without key bits.
  return !presented.empty() && presented == PUB_KEY;
}

}  // namespace Runtime
