#include "app/connection_stream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/request_head.h"

namespace app {
namespace {

constexpr auto kWaitSlice = std::chrono::milliseconds(50);
constexpr std::size_t kReadChunk = 4096;

void Address(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(int socket, SSL_CTX* tls, std::chrono::microseconds readTimeout,
                                   std::chrono::microseconds writeTimeout, std::function<bool()> stopping)
    : socket_(socket),
      tls_(tls != nullptr),
      readTimeout_(readTimeout),
      writeTimeout_(writeTimeout),
      stopping_(std::move(stopping)) {
  fcntl(socket_, F_SETFL, fcntl(socket_, F_GETFL) | O_NONBLOCK);
  if (tls_) {
    ssl_ = SSL_new(tls);
    if (ssl_) SSL_set_fd(ssl_, socket_);
  }
}

ConnectionStream::~ConnectionStream() {
  if (ssl_) {
    ERR_clear_error();
    SSL_shutdown(ssl_);  // one try at a close notice; the socket does not wait for the answer
    SSL_free(ssl_);
  }
  ::shutdown(socket_, SHUT_RDWR);
  ::close(socket_);
}

bool ConnectionStream::Handshake(Clock::time_point deadline) {
  if (!tls_) return true;
  if (!ssl_) return false;
  for (;;) {
    ERR_clear_error();
    int result = SSL_accept(ssl_);
    if (result == 1) return true;
    if (!WaitAfterTls(result, deadline)) return false;
  }
}

bool ConnectionStream::AwaitInput(std::chrono::milliseconds timeout) {
  if (Buffered() > 0 || (ssl_ && SSL_pending(ssl_) > 0)) return true;
  return WaitFor(POLLIN, Clock::now() + timeout);
}

std::optional<std::string> ConnectionStream::TakeHead(Clock::time_point deadline, std::size_t limit) {
  RequestHeadScanner scanner;
  for (;;) {
    std::string_view unread(input_.data() + inputAt_, Buffered());
    if (auto end = scanner.Scan(unread)) {
      std::string head(unread.substr(0, *end));
      input_.erase(0, inputAt_ + *end);
      inputAt_ = 0;
      return head;
    }
    if (Buffered() >= limit) return std::nullopt;
    char chunk[kReadChunk];
    auto got = Receive(chunk, std::min(sizeof chunk, limit - Buffered()), deadline);
    if (got <= 0) return std::nullopt;
    input_.append(chunk, static_cast<std::size_t>(got));
  }
}

void ConnectionStream::Unread(const std::string& bytes) {
  input_.erase(0, inputAt_);
  input_.insert(0, bytes);
  inputAt_ = 0;
}

bool ConnectionStream::is_readable() const {
  if (Buffered() > 0 || (ssl_ && SSL_pending(ssl_) > 0)) return true;
  return WaitFor(POLLIN, Clock::now() + readTimeout_);
}

bool ConnectionStream::is_writable() const { return WaitFor(POLLOUT, Clock::now() + writeTimeout_); }

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (Buffered() == 0) return Receive(ptr, size, Clock::now() + readTimeout_);
  auto count = std::min(size, Buffered());
  std::memcpy(ptr, input_.data() + inputAt_, count);
  inputAt_ += count;
  if (inputAt_ == input_.size()) {
    input_.clear();
    inputAt_ = 0;
  }
  return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  return Send(ptr, size, Clock::now() + writeTimeout_);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
}

bool ConnectionStream::WaitFor(short events, Clock::time_point deadline) const {
  for (;;) {
    if (stopping_()) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() < 0) return false;
    pollfd entry{socket_, events, 0};
    int ready = poll(&entry, 1, static_cast<int>(std::min(left, kWaitSlice).count()) + 1);
    if (ready > 0) return true;  // also for an error or hang-up, which the next call reports
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool ConnectionStream::WaitAfterTls(int result, Clock::time_point deadline) const {
  switch (SSL_get_error(ssl_, result)) {
    case SSL_ERROR_WANT_READ:
      return WaitFor(POLLIN, deadline);
    case SSL_ERROR_WANT_WRITE:
      return WaitFor(POLLOUT, deadline);
    default:
      return false;
  }
}

ssize_t ConnectionStream::Receive(char* ptr, std::size_t size, Clock::time_point deadline) {
  for (;;) {
    if (ssl_) {
      ERR_clear_error();
      std::size_t got = 0;
      int result = SSL_read_ex(ssl_, ptr, size, &got);
      if (result == 1) return static_cast<ssize_t>(got);
      if (SSL_get_error(ssl_, result) == SSL_ERROR_ZERO_RETURN) return 0;
      if (!WaitAfterTls(result, deadline)) return -1;
      continue;
    }
    auto got = recv(socket_, ptr, size, 0);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(POLLIN, deadline)) return -1;
  }
}

ssize_t ConnectionStream::Send(const char* ptr, std::size_t size, Clock::time_point deadline) {
  for (;;) {
    if (ssl_) {
      ERR_clear_error();
      std::size_t sent = 0;
      int result = SSL_write_ex(ssl_, ptr, size, &sent);
      if (result == 1) return static_cast<ssize_t>(sent);
      if (!WaitAfterTls(result, deadline)) return -1;
      continue;
    }
    auto sent = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    if (sent >= 0) return sent;
    if (errno == EINTR) continue;
    if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(POLLOUT, deadline)) return -1;
  }
}

}  // namespace app
