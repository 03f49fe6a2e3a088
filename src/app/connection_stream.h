#pragma once

#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace app {

// One accepted connection as the HTTP library's Stream, over a non-blocking socket and, given a
// TLS context, over TLS. Input read ahead (a request head, and whatever came after it) is handed
// out first. Every wait is cut into short slices so that a stopping server is noticed at once.
// Owns the socket: the destructor closes it.
class ConnectionStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  ConnectionStream(int socket, SSL_CTX* tls, std::chrono::microseconds readTimeout,
                   std::chrono::microseconds writeTimeout, std::function<bool()> stopping);
  ~ConnectionStream() override;
  ConnectionStream(const ConnectionStream&) = delete;
  ConnectionStream& operator=(const ConnectionStream&) = delete;

  // The TLS handshake, done by `deadline` (nothing to do without TLS).
  bool Handshake(Clock::time_point deadline);
  // Waits up to `timeout` for input; false when none came or the server is stopping.
  bool AwaitInput(std::chrono::milliseconds timeout);
  // Reads until a whole request head is in, by `deadline` and within `limit` bytes, and takes it
  // out of the input; nothing when the client closed, erred, was too slow or sent too much.
  std::optional<std::string> TakeHead(Clock::time_point deadline, std::size_t limit);
  // Puts `bytes` in front of the input still to be read.
  void Unread(const std::string& bytes);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  using httplib::Stream::write;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

 private:
  bool WaitFor(short events, Clock::time_point deadline) const;
  // A TLS call's outcome that asks for a wait: true after the wait, false for an error.
  bool WaitAfterTls(int result, Clock::time_point deadline) const;
  ssize_t Receive(char* ptr, std::size_t size, Clock::time_point deadline);
  ssize_t Send(const char* ptr, std::size_t size, Clock::time_point deadline);
  std::size_t Buffered() const { return input_.size() - inputAt_; }

  int socket_;
  bool tls_;
  SSL* ssl_ = nullptr;
  std::chrono::microseconds readTimeout_;
  std::chrono::microseconds writeTimeout_;
  std::function<bool()> stopping_;
  std::string input_;  // read ahead; the bytes before inputAt_ have been handed out
  std::size_t inputAt_ = 0;
};

}  // namespace app
