#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// The project's own HTTP/1.1 test server on 127.0.0.1 (a free port) for the answers nginx will not
// give. Every GET, whatever its path, gets `body` in the chosen way:
//   FullBodyForRange  a 200 with the whole body, also when the request asks for a range
//   StallAfter        a 200 announcing the whole body, `bytes` of it, then silence (the connection
//                     stays open until the server stops)
//   DropAfter         a 200 announcing the whole body, `bytes` of it, then the connection closes
//   SlowBody          a 200 with the whole body in pieces of `bytes`, `delaySeconds` apart
//   PacedBody         a 200 with the whole body in pieces of `bytes`: the first at once, each next
//                     one when the test calls AllowPiece(), so what a frame sees does not hang on
//                     how fast the build runs
//   Endless           a 200 without a length whose body never ends: `body` over and over in pieces
//                     of `bytes` (all of it when 0), `delaySeconds` apart (0: back to back), until
//                     the client goes away or the server stops
// Each connection is served on its own thread; requests() gives the requests received (head and body).
//
//   testsupport::FaultServer server("0123456789", testsupport::FaultServer::Mode::DropAfter, 4);
//   Fetch(server.Url("/file"));
class FaultServer {
 public:
  enum class Mode { FullBodyForRange, StallAfter, DropAfter, SlowBody, PacedBody, Endless };

  FaultServer(std::string body, Mode mode, std::size_t bytes = 0, double delaySeconds = 0.01);
  ~FaultServer();
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path = "/") const;
  std::vector<std::string> requests() const;
  // PacedBody: lets one more piece go.
  void AllowPiece();

 private:
  void Accept();
  void Serve(int connection);
  void SendForever(int connection) const;
  // Sleeps up to `seconds`; false when the server is stopping.
  bool Pause(double seconds) const;
  // Waits until piece `index` is allowed; false when the server is stopping.
  bool WaitForPiece(std::size_t index);
  void SendPieces(int connection, bool paced);

  std::string body_;
  Mode mode_;
  std::size_t bytes_;
  double delaySeconds_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::condition_variable pieceAllowed_;
  std::size_t piecesAllowed_ = 1;
  std::vector<std::string> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace testsupport
