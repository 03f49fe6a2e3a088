#pragma once

#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace app {

// The HTTP library's routing and answers, on connections this class reads itself: each request
// head must be in by `headerDeadline` (counted from the connection, or from the first byte of a
// later request on it), however slowly its bytes come; a Range field reaches the handlers as
// sent, where the library would refuse what it cannot parse before any handler runs; TLS when a
// certificate is given; and each busy connection has a thread of its own, up to kMaxThreads.
// Throws std::runtime_error for a certificate or key it cannot use.
class HttpServer : public httplib::Server {
 public:
  struct Options {
    std::chrono::milliseconds headerDeadline;
    std::filesystem::path tlsCertificate{};  // PEM; with tlsKey, HTTPS only
    std::filesystem::path tlsKey{};          // PEM, unencrypted
  };

  explicit HttpServer(Options options);
  ~HttpServer() override;

  // Binds to `port` on `host` (0: a free port) and returns the port, or -1 when it cannot. The
  // queue of connections not yet accepted is made as long as the system allows, so that a burst
  // of clients is not made to wait for connection retries.
  int Bind(const std::string& host, int port);

  static constexpr std::size_t kMaxThreads = 256;
  static constexpr std::size_t kMaxHeadBytes = 32 * 1024;

 private:
  // Called by the library for each accepted connection, on a thread of the task queue.
  bool process_and_close_socket(socket_t socket) override;
  bool Stopping() const { return svr_sock_ == INVALID_SOCKET; }

  Options options_;
  std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> tls_{nullptr, SSL_CTX_free};
};

}  // namespace app
