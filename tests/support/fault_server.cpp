#include "support/fault_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace testsupport {
namespace {

bool SendAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t sent = send(fd, data, length, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    length -= static_cast<std::size_t>(sent);
  }
  return true;
}

// Reads a request (head and body); empty when the peer went away.
std::string ReadHead(int fd) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
    if (got <= 0) return {};
    head.append(buffer, static_cast<std::size_t>(got));
  }
  // The body of a POST, by its Content-Length, kept with the head.
  auto end = head.find("\r\n\r\n") + 4;
  auto at = head.find("Content-Length: ");
  std::size_t length = at == std::string::npos || at > end ? 0 : std::stoul(head.substr(at + 16));
  while (head.size() < end + length) {
    ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
    if (got <= 0) break;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  return head;
}

}  // namespace

FaultServer::FaultServer(std::string body, Mode mode, std::size_t bytes, double delaySeconds)
    : body_(std::move(body)), mode_(mode), bytes_(bytes), delaySeconds_(delaySeconds) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listener_, 64) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || pipe(wake_) != 0)
    throw std::runtime_error("FaultServer: cannot listen");
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

FaultServer::~FaultServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  pieceAllowed_.notify_all();
  char byte = 0;
  (void)!write(wake_[1], &byte, 1);
  acceptor_.join();
  for (auto& connection : connections_) connection.join();
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
}

std::string FaultServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> FaultServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool FaultServer::Pause(double seconds) const {
  pollfd wake{wake_[0], POLLIN, 0};
  poll(&wake, 1, seconds < 0 ? -1 : static_cast<int>(seconds * 1000));
  return !stopping_;
}

void FaultServer::AllowPiece() {
  {
    std::lock_guard lock(mutex_);
    ++piecesAllowed_;
  }
  pieceAllowed_.notify_all();
}

bool FaultServer::WaitForPiece(std::size_t index) {
  std::unique_lock lock(mutex_);
  pieceAllowed_.wait(lock, [&] { return stopping_ || index < piecesAllowed_; });
  return !stopping_;
}

void FaultServer::SendPieces(int connection, bool paced) {
  const std::size_t piece = std::max<std::size_t>(bytes_, 1);
  for (std::size_t at = 0, index = 0; at < body_.size(); at += piece, ++index) {
    if (!(paced ? WaitForPiece(index) : Pause(at ? delaySeconds_ : 0))) return;
    SendAll(connection, body_.data() + at, std::min(piece, body_.size() - at));
  }
}

void FaultServer::Accept() {
  while (true) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    poll(fds, 2, -1);
    if (stopping_) return;
    int connection = accept(listener_, nullptr, nullptr);
    if (connection >= 0) connections_.emplace_back([this, connection] { Serve(connection); });
  }
}

void FaultServer::Serve(int connection) {
  std::string head = ReadHead(connection);
  if (!head.empty()) {
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(head);
    }
    std::string length =
        mode_ == Mode::Endless ? "" : "Content-Length: " + std::to_string(body_.size()) + "\r\n";
    std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n" + length +
                         "Connection: close\r\n\r\n";
    SendAll(connection, answer.data(), answer.size());
    std::size_t first = std::min(bytes_, body_.size());
    switch (mode_) {
      case Mode::FullBodyForRange:
        SendAll(connection, body_.data(), body_.size());
        break;
      case Mode::StallAfter:
        SendAll(connection, body_.data(), first);
        Pause(-1);
        break;
      case Mode::DropAfter:
        SendAll(connection, body_.data(), first);
        break;
      case Mode::SlowBody:
      case Mode::PacedBody:
        SendPieces(connection, mode_ == Mode::PacedBody);
        break;
      case Mode::Endless:
        SendForever(connection);
        break;
    }
  }
  close(connection);
}

// Never blocks in a send: a client that stops reading must not keep the server from stopping.
void FaultServer::SendForever(int connection) const {
  const std::string body = body_.empty() ? std::string("x") : body_;
  const std::size_t piece = bytes_ == 0 ? body.size() : bytes_;
  for (std::size_t at = 0; Pause(delaySeconds_);) {
    pollfd fds[2] = {{connection, POLLOUT, 0}, {wake_[0], POLLIN, 0}};
    poll(fds, 2, -1);
    if (stopping_ || (fds[0].revents & (POLLERR | POLLHUP))) return;
    std::size_t length = std::min(piece, body.size() - at);
    ssize_t sent = send(connection, body.data() + at, length, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
    if (sent > 0) at = (at + static_cast<std::size_t>(sent)) % body.size();
  }
}

}  // namespace testsupport
