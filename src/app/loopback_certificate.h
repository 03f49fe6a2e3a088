#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// A fresh self-signed RSA-2048 certificate for 127.0.0.1, made at run time, so a loopback TLS
// service can be pinned without any key built into the program.
struct LoopbackCertificate {
  std::string certificatePem;
  std::string privateKeyPem;
  std::vector<std::uint8_t> certificateDer;
};

// Throws std::runtime_error when OpenSSL fails.
LoopbackCertificate MakeLoopbackCertificate();

}  // namespace app
