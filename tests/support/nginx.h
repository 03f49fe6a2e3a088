#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace testsupport {

// A real nginx for integration tests, serving `root` on 127.0.0.1 at a free port, in the
// foreground (`daemon off`), from a configuration generated in its own temporary directory (logs
// there too). Static files get range requests (206, 416) as nginx does by default. Stopped and
// waited for on destruction.
//
//   testsupport::Nginx nginx(dir.path());
//   Fetch(nginx.Url("/file.bin"));
//
// With `tls` set it serves HTTPS with a self-signed RSA-2048 certificate made at start by the openssl
// command line, for the names 127.0.0.1 and localhost; certificateDer() and publicKeyHex() give
// what a pinning client compares. `extraServerConfig` is pasted into the server block, e.g.
//   "location = /report { return 201 'made'; }"   or   "location /up/ { proxy_pass http://...; }".
class Nginx {
 public:
  explicit Nginx(std::filesystem::path root, bool tls = false, std::string extraServerConfig = "");
  ~Nginx();
  Nginx(const Nginx&) = delete;
  Nginx& operator=(const Nginx&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" (or https) followed by `path`, which starts with "/".
  std::string Url(const std::string& path = "/") const;
  const std::filesystem::path& directory() const { return dir_.path(); }
  std::string ErrorLog() const;
  // Read once it has settled: nginx logs a request only after answering it.
  std::string AccessLog() const;

  // TLS only: the server certificate as DER bytes, and its public key (the RSAPublicKey DER inside
  // the subject public key info, without the algorithm identifier) as upper-case hexadecimal.
  std::vector<std::uint8_t> certificateDer() const;
  std::string publicKeyHex() const;
  std::filesystem::path certificatePath() const { return dir_ / "cert.pem"; }

 private:
  void MakeCertificate() const;
  void WriteConfig() const;

  std::filesystem::path root_;
  bool tls_;
  std::string extraServerConfig_;
  TempDir dir_;
  int port_ = 0;
  int pid_ = -1;
};

// Runs a command (argv[0] looked up in PATH), waits for it and returns its exit status.
int RunCommand(const std::vector<std::string>& argv);

}  // namespace testsupport
