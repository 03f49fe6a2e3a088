#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decides during the TLS handshake whether to trust the server. A request that has one skips the
// usual chain verification and asks this instead, with the DER bytes of the server's own (leaf)
// certificate; the host name must still match the certificate. Pinning a public key is the
// intended use. Such a request always opens a fresh connection and never leaves it for reuse, so a
// connection accepted under one handler never serves a request with another. The handler is asked
// on the web client's network thread, during the handshake: it must not touch the engine.
class CertificateHandler {
 public:
  virtual ~CertificateHandler() = default;
  virtual bool ValidateCertificate(const std::vector<std::uint8_t>& certificateData) = 0;
};

}  // namespace engine
