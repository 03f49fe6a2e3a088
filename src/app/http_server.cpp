#include "app/http_server.h"

#include <sys/socket.h>

#include <stdexcept>

#include "app/connection_stream.h"
#include "app/growing_task_queue.h"
#include "app/request_head.h"

namespace app {
namespace {

SSL_CTX* MakeTlsContext(const std::filesystem::path& certificate, const std::filesystem::path& key) {
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (context && SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) == 1 &&
      SSL_CTX_use_certificate_chain_file(context, certificate.c_str()) == 1 &&
      SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM) == 1 &&
      SSL_CTX_check_private_key(context) == 1) {
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    return context;
  }
  SSL_CTX_free(context);
  throw std::runtime_error("cannot use the TLS certificate " + certificate.string() + " with key " +
                           key.string());
}

template <class Rep, class Period>
std::chrono::microseconds Micro(std::chrono::duration<Rep, Period> duration) {
  return std::chrono::duration_cast<std::chrono::microseconds>(duration);
}

}  // namespace

HttpServer::HttpServer(Options options) : options_(std::move(options)) {
  if (options_.tlsCertificate.empty() != options_.tlsKey.empty())
    throw std::runtime_error("a TLS certificate and its key go together");
  if (!options_.tlsCertificate.empty()) tls_.reset(MakeTlsContext(options_.tlsCertificate, options_.tlsKey));
  new_task_queue = [] { return new GrowingTaskQueue(kMaxThreads); };
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) {
  int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
  if (bound > 0) ::listen(svr_sock_, SOMAXCONN);
  return bound > 0 ? bound : -1;
}

bool HttpServer::process_and_close_socket(socket_t socket) {
  using Clock = ConnectionStream::Clock;
  ConnectionStream stream(
      socket, tls_.get(),
      Micro(std::chrono::seconds(read_timeout_sec_) + std::chrono::microseconds(read_timeout_usec_)),
      Micro(std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_)),
      [this] { return Stopping(); });
  auto deadline = Clock::now() + options_.headerDeadline;
  if (!stream.Handshake(deadline)) return false;
  for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
    if (left != keep_alive_max_count_) {
      if (!stream.AwaitInput(std::chrono::seconds(keep_alive_timeout_sec_))) break;
      deadline = Clock::now() + options_.headerDeadline;
    }
    auto head = stream.TakeHead(deadline, kMaxHeadBytes);
    if (!head) break;
    auto range = TakeRangeFields(*head);
    stream.Unread(*head);
    bool closed = false;
    bool answered = process_request(stream, left == 1, closed, [&range](httplib::Request& request) {
      if (range) request.set_header("Range", *range);
    });
    if (!answered || closed) break;
  }
  return true;
}

}  // namespace app
