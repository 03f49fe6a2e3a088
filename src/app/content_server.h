#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace app {

class HttpServer;

struct ContentServerOptions {
  std::filesystem::path root{};  // the directory served
  std::string host = "127.0.0.1";
  int port = 0;  // 0: a free port, chosen at start
  // Both or neither: with both, the server speaks HTTPS only.
  std::filesystem::path tlsCertificate{};  // PEM
  std::filesystem::path tlsKey{};          // PEM, unencrypted
  // Called with each boot report's body, on one of the server's threads.
  std::function<void(const std::string& body)> onReport{};
  // Called with each answered request's access line, "METHOD PATH RANGE STATUS BYTES" (RANGE "-"
  // when none was asked), on one of the server's threads.
  std::function<void(const std::string& line)> onRequest{};
  // The time a client has to send a whole request head, however slowly its bytes come.
  std::chrono::milliseconds headerDeadline = std::chrono::seconds(10);
};

// A content server for apps under test and for the demo: serves the files below `root` (GET and
// HEAD, single byte ranges answered 206, a range past the end 416, no Range 200) and answers the
// boot report (POST /gm/apigm/eventElapseTime/save) with 200, keeping each report. A request never
// reaches a file outside `root`: ".." segments, and symbolic links that lead out, are not found.
// Starts listening in the constructor (throws std::runtime_error when it cannot: a missing
// root, a taken port, an unreadable certificate) and stops in the destructor.
//
//   app::ContentServer server({.root = dir});
//   Fetch(server.Url("/Android/version.json"));
class ContentServer {
 public:
  explicit ContentServer(ContentServerOptions options);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  int port() const { return port_; }
  // "http://HOST:PORT" (https with TLS) followed by `path`, which starts with "/".
  std::string Url(const std::string& path = "/") const;
  // The report bodies received, oldest first (the latest kKeptLines of them).
  std::vector<std::string> reports() const;
  // One line per answered request, "METHOD PATH STATUS", oldest first (the latest kKeptLines).
  std::vector<std::string> requests() const;
  // Stops listening and waits for the server's threads; the destructor does it too.
  void Stop();

  static constexpr std::size_t kKeptLines = 10000;
  static constexpr std::size_t kMaxReportBytes = 64 * 1024;

 private:
  void ServeFile(const httplib::Request& request, httplib::Response& response) const;
  void TakeReport(const httplib::Request& request, httplib::Response& response);
  void Record(std::deque<std::string>& lines, std::string line);

  ContentServerOptions options_;
  std::filesystem::path root_;  // canonical
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::deque<std::string> reports_;
  std::deque<std::string> requests_;
};

// A report as one printable log line: "report: " and the document in compact JSON, or its bytes
// with control characters replaced when it is not JSON (reports come from the network).
std::string ReportLogLine(const std::string& body);

}  // namespace app
