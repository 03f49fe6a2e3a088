#include "app/content_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/byte_range.h"
#include "app/http_server.h"
#include "app/served_path.h"
#include "boot/BuildSettings.h"
#include "engine/escaped_text.h"
#include "engine/json_parse.h"

namespace app {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReadChunk = 256 * 1024;

std::string ContentType(const fs::path& file) {
  static const std::map<std::string, std::string> types = {{".json", "application/json"},
                                                           {".zip", "application/zip"},
                                                           {".txt", "text/plain; charset=utf-8"},
                                                           {".html", "text/html; charset=utf-8"}};
  auto found = types.find(file.extension().string());
  return found == types.end() ? "application/octet-stream" : found->second;
}

std::unique_ptr<HttpServer> MakeServer(const ContentServerOptions& options) {
  return std::make_unique<HttpServer>(HttpServer::Options{.headerDeadline = options.headerDeadline,
                                                          .tlsCertificate = options.tlsCertificate,
                                                          .tlsKey = options.tlsKey});
}

fs::path CanonicalRoot(const fs::path& root) {
  std::error_code error;
  auto canonical = fs::canonical(root, error);
  if (error || !fs::is_directory(canonical))
    throw std::runtime_error("no directory to serve at " + root.string());
  return canonical;
}

// Streams `range` of `file` in chunks, so a large pack never sits in memory whole.
httplib::ContentProvider FileProvider(const fs::path& file, std::uint64_t first) {
  auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
  return [stream, first](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
    std::vector<char> buffer(std::min(length, kReadChunk));
    stream->seekg(static_cast<std::streamoff>(first + offset));
    stream->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (stream->gcount() <= 0) return false;  // the file shrank under us: end the connection
    return sink.write(buffer.data(), static_cast<std::size_t>(stream->gcount()));
  };
}

// "GET /Android/a.zip bytes=0-99 206 100": what was asked, and what was answered. A streamed file's
// bytes are its Content-Length, a HEAD's none.
std::string AccessLine(const httplib::Request& request, const httplib::Response& response) {
  std::string range = request.get_header_value("Range");
  std::size_t bytes = response.body.size();
  if (response.content_length_ > 0) bytes = response.content_length_;
  if (request.method == "HEAD") bytes = 0;
  return request.method + " " + engine::QuotedExcerpt(request.path, 200) + " " +
         (range.empty() ? "-" : engine::QuotedExcerpt(range, 100)) + " " + std::to_string(response.status) +
         " " + std::to_string(bytes);
}

}  // namespace

ContentServer::ContentServer(ContentServerOptions options)
    : options_(std::move(options)), root_(CanonicalRoot(options_.root)), server_(MakeServer(options_)) {
  // Address reuse for a quick restart, but no port sharing (the library's default), so a port in
  // use is an error rather than a second listener.
  server_->set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  server_->set_payload_max_length(kMaxReportBytes);
  server_->set_keep_alive_max_count(1000);
  server_->set_read_timeout(30);
  server_->set_write_timeout(30);
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    ServeFile(request, response);
  });
  server_->Post(Runtime::BuildSettings::kReportPath,
                [this](const httplib::Request& request, httplib::Response& response) {
                  TakeReport(request, response);
                });
  server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    if (options_.onRequest) options_.onRequest(AccessLine(request, response));
    std::lock_guard lock(mutex_);
    Record(requests_, request.method + " " + request.path + " " + std::to_string(response.status));
  });
  port_ = server_->Bind(options_.host, options_.port);
  if (port_ <= 0)
    throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ContentServer::~ContentServer() { Stop(); }

void ContentServer::Stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

std::string ContentServer::Url(const std::string& path) const {
  return std::string(options_.tlsCertificate.empty() ? "http" : "https") + "://" + options_.host + ":" +
         std::to_string(port_) + path;
}

std::vector<std::string> ContentServer::reports() const {
  std::lock_guard lock(mutex_);
  return {reports_.begin(), reports_.end()};
}

std::vector<std::string> ContentServer::requests() const {
  std::lock_guard lock(mutex_);
  return {requests_.begin(), requests_.end()};
}

void ContentServer::Record(std::deque<std::string>& lines, std::string line) {
  lines.push_back(std::move(line));
  if (lines.size() > kKeptLines) lines.pop_front();
}

void ContentServer::ServeFile(const httplib::Request& request, httplib::Response& response) const {
  auto file = ServedPath(root_, request.path);
  std::error_code error;
  auto size = file ? fs::file_size(*file, error) : 0;
  if (!file || error) {
    response.status = 404;
    response.set_content("not found\n", "text/plain");
    return;
  }
  auto answer = AnswerRange(request.get_header_value("Range"), size);
  response.set_header("Accept-Ranges", "bytes");
  if (answer.kind == RangeAnswer::Kind::Unsatisfiable) {
    response.status = 416;
    response.set_header("Content-Range", "bytes */" + std::to_string(size));
    return;
  }
  ByteRange range = answer.kind == RangeAnswer::Kind::Part ? answer.range : ByteRange{0, size};
  response.status = answer.kind == RangeAnswer::Kind::Part ? 206 : 200;
  if (answer.kind == RangeAnswer::Kind::Part)
    response.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                             std::to_string(range.first + range.length - 1) + "/" +
                                             std::to_string(size));
  if (range.length == 0) {
    response.set_content("", ContentType(*file));
    return;
  }
  response.set_content_provider(range.length, ContentType(*file), FileProvider(*file, range.first));
}

void ContentServer::TakeReport(const httplib::Request& request, httplib::Response& response) {
  {
    std::lock_guard lock(mutex_);
    Record(reports_, request.body);
  }
  if (options_.onReport) options_.onReport(request.body);
  response.status = 200;
  response.set_content("{}", "application/json");
}

std::string ReportLogLine(const std::string& body) {
  auto document = engine::ParseJsonOrDiscarded<nlohmann::ordered_json>(body);
  if (!document.is_discarded()) return "report: " + document.dump(-1, ' ', true);
  std::string printable = body;
  for (auto& c : printable)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return "report: " + printable;
}

}  // namespace app
