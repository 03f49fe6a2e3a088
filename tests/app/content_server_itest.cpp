/*
 * Runs a content server inside the test process and talks to it over loopback sockets, checking
 * what it answers and what it records. Well-formed requests go through httplib clients, while odd
 * or unfinished ones go as raw bytes through a small socket class that reads until the server
 * closes the connection. A server listens as soon as it is constructed, so its port can be used at
 * once, and the directory it serves has to outlive it. Outcomes are read from the answers, from
 * the server's own lists of reports and requests, and from callbacks, whose data is atomic or
 * locked because they can run on server threads.
 */
#include "app/content_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "support/engine_fixture.h"
#include "support/network_frames.h"
#include "support/nginx.h"
#include "support/ports.h"
#include "upgrade/ResUpgrade.h"
#include "upgrade/WebRequestCertValidate.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// A POST here is kept as a report, while a POST to "/other" gets 404. The test that sends several
// requests on one connection spells this path out inside its raw bytes, so change both together.
const char* const kReportPath = "/gm/apigm/eventElapseTime/save";

std::string RandomBytes(std::size_t size) {
  // The fixed seed gives the same bytes on every run, so a failed comparison can be repeated.
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// A client socket on 127.0.0.1 that writes and reads raw bytes, for requests no HTTP library sends.
class RawClient {
 public:
  explicit RawClient(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("cannot connect to port " + std::to_string(port));
  }
  ~RawClient() { close(socket_); }
  // A copy would hold the same descriptor, and the two destructors would close it twice.
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool Send(const std::string& bytes) {
    // Writing to a connection the server has already closed would raise SIGPIPE and end the test
    // process. With MSG_NOSIGNAL, send returns -1 instead, which this reports as false, as it does
    // a partial write.
    return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // True once the server has closed the connection; waits up to `timeout` for it.
  bool ClosedWithin(std::chrono::milliseconds timeout) {
    pollfd entry{socket_, POLLIN, 0};
    // Zero means nothing happened in time, so the connection still counts as open.
    if (poll(&entry, 1, static_cast<int>(timeout.count())) <= 0) return false;
    char byte;
    // A closed connection also polls as readable, so only the read tells the cases apart: 0 is an
    // orderly close, a negative result a reset, and 1 a byte of an answer. That byte is consumed
    // and gives false, so this suits connections on which no answer is expected.
    return recv(socket_, &byte, 1, MSG_DONTWAIT) <= 0;
  }
  // Everything the server sends until it closes the connection (or 5 s pass).
  std::string ReadAll() {
    std::string bytes;
    char buffer[4096];
    pollfd entry{socket_, POLLIN, 0};
    // The 5 s start again after each chunk, so they limit silence and not the whole read. A
    // request that leaves the connection open costs that full wait, which is why the raw requests
    // read this way end with "Connection: close".
    while (poll(&entry, 1, 5000) > 0) {
      auto got = recv(socket_, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
  }

 private:
  int socket_;
};

// The status stays 0 when no complete head arrived, which matches no expected status and so fails
// the caller's check.
struct RawAnswer {
  int status = 0;
  std::string contentRange;
  std::string body;
};

// One request sent as raw bytes, its answer cut into status, Content-Range and body.
RawAnswer Exchange(int port, const std::string& request) {
  RawClient client(port);
  client.Send(request);
  auto bytes = client.ReadAll();
  RawAnswer answer;
  auto headEnd = bytes.find("\r\n\r\n");
  if (bytes.size() < 12 || headEnd == std::string::npos) return answer;
  // In "HTTP/1.1 206" the version and the space take 9 characters and the code the next 3, hence
  // the minimum of 12 bytes above.
  answer.status = std::stoi(bytes.substr(9, 3));
  // Keeps the CRLF that ends the last header line, so a Content-Range in last place still has an
  // end to find.
  auto head = bytes.substr(0, headEnd + 2);
  // The leading CRLF ties the match to the start of a line. The name is matched with exactly this
  // capitalisation.
  auto field = head.find("\r\nContent-Range: ");
  if (field != std::string::npos) {
    // 17 is the length of the searched text: 2 for the CRLF, 13 for the name, 2 for the colon and
    // space.
    auto value = field + 17;
    answer.contentRange = head.substr(value, head.find("\r\n", value) - value);
  }
  answer.body = bytes.substr(headEnd + 4);
  return answer;
}

class ContentServerTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the server is already listening on an empty
  // root when the files appear. The tests therefore rely on files being looked up when they are
  // requested.
  ContentServerTest() {
    WriteFile(root_ / "digits.txt", "0123456789");
    WriteFile(root_ / "Android/big.zip", big_);
    WriteFile(root_ / "empty.bin", "");
  }
  httplib::Result Get(const std::string& path, const std::string& range = "") {
    httplib::Headers headers;
    // An empty range sends no Range header at all, which is not the same as sending one with an
    // empty value.
    if (!range.empty()) headers.emplace("Range", range);
    return client_.Get(path.c_str(), headers);
  }

  // The order of the members matters: the server needs the root's path and the client the server's
  // port. Destruction runs backwards, so the server is gone before its directory is.
  testsupport::TempDir root_;
  // The 17 extra bytes keep the size off any round block size, so a copy loop that mishandles a
  // short last block shows up.
  std::string big_ = RandomBytes(3 * 1024 * 1024 + 17);
  ContentServer server_{{.root = root_.path()}};
  httplib::Client client_{"127.0.0.1", server_.port()};
};

TEST_F(ContentServerTest, AnswersRangesAsAFileServerDoes) {
  struct Case {
    std::string range;
    int status;
    std::string body;
    std::string contentRange;
  };
  // With 10 bytes, "-3" means the last three, 10 - 3 = 7 up to 9. An end or suffix beyond the file
  // is cut to fit and still answers 206, but a start of 10 is past the last byte, 9, and answers
  // 416. A reversed range or a list of ranges gets the whole file with 200.
  for (const auto& [range, status, body, contentRange] : {
           Case{"", 200, "0123456789", ""},
           Case{"bytes=2-5", 206, "2345", "bytes 2-5/10"},
           Case{"bytes=7-", 206, "789", "bytes 7-9/10"},
           Case{"bytes=-3", 206, "789", "bytes 7-9/10"},
           Case{"bytes=-30", 206, "0123456789", "bytes 0-9/10"},
           Case{"bytes=5-100", 206, "56789", "bytes 5-9/10"},
           Case{"bytes=0-0", 206, "0", "bytes 0-0/10"},
           Case{"bytes=10-", 416, "", "bytes */10"},
           Case{"bytes=6-2", 200, "0123456789", ""},  // not a range: ignored
           Case{"bytes=0-1,4-5", 200, "0123456789", ""},
       }) {
    auto result = Get("/digits.txt", range);
    // The result is empty when no answer came, so this must stop the test before the result is
    // dereferenced.
    ASSERT_TRUE(result) << range;
    EXPECT_EQ(result->status, status) << range;
    EXPECT_EQ(result->body, body) << range;
    EXPECT_EQ(result->get_header_value("Content-Range"), contentRange) << range;
  }
  auto empty = Get("/empty.bin");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->status, 200);
  EXPECT_EQ(empty->body, "");
  // An empty file has no byte 0, so even the widest range cannot be met.
  EXPECT_EQ(Get("/empty.bin", "bytes=0-")->status, 416);
}

TEST_F(ContentServerTest, StreamsLargeFilesWholeAndInParts) {
  auto whole = Get("/Android/big.zip");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body.size(), big_.size());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary strings of 3 MB on a
  // mismatch.
  EXPECT_TRUE(whole->body == big_);
  EXPECT_EQ(whole->get_header_value("Content-Type"), "application/zip");
  // Starts 7 bytes past a 1 MiB boundary. Both ends of a range are included, so first + 299999
  // asks for exactly 300000 bytes.
  std::uint64_t first = 1024 * 1024 + 7;
  auto part =
      Get("/Android/big.zip", "bytes=" + std::to_string(first) + "-" + std::to_string(first + 299999));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->status, 206);
  EXPECT_TRUE(part->body == big_.substr(first, 300000));
  auto head = client_.Head("/Android/big.zip");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(big_.size()));
}

TEST_F(ContentServerTest, NoRequestReachesAFileOutsideTheRoot) {
  testsupport::TempDir outside;
  WriteFile(outside / "secret.txt", "secret");
  // Two links lead out, one to a file and one to a directory, and the third points back inside.
  // Together they show that the link's target decides, not the mere use of a link.
  fs::create_symlink(outside / "secret.txt", root_ / "link-out.txt");
  fs::create_directory_symlink(outside.path(), root_ / "dir-out");
  fs::create_symlink(root_ / "digits.txt", root_ / "link-in.txt");
  auto escape = fs::relative(outside / "secret.txt", root_.path()).string();  // "../tmp.../secret.txt"
  // substr(3) drops the leading "../" so that it can be written again with encoded dots, an
  // encoded slash or a backslash. The last entries are the absolute path, two directories and a
  // missing file; directories get the same 404, not a listing.
  for (const auto& path : std::vector<std::string>{
           "/" + escape, "/Android/../" + escape, "/%2e%2e/" + escape.substr(3), "/..%2f" + escape.substr(3),
           "/..\\" + escape.substr(3), "/link-out.txt", "/dir-out/secret.txt",
           (outside / "secret.txt").string(), "/", "/Android", "/missing.txt"}) {
    auto result = Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 404) << path;
    // Several of these paths contain the word themselves, so a 404 body that repeated the path
    // would fail here too.
    EXPECT_EQ(result->body.find("secret"), std::string::npos) << path;
  }
  auto inside = Get("/link-in.txt");
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->body, "0123456789") << "a link that stays inside is served";
  // "." and doubled slashes are harmless spellings of the same file and must keep working.
  EXPECT_EQ(Get("/./Android//big.zip", "bytes=0-1")->status, 206);
}

TEST_F(ContentServerTest, TakesReportsAndKeepsThem) {
  auto answer = client_.Post(kReportPath, "{\n  \"eventName\": \"BootUp_start\",\n  \"elapseTime\": 0\n}",
                             "application/json");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  auto big =
      client_.Post(kReportPath, std::string(ContentServer::kMaxReportBytes + 1, 'x'), "application/json");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
  ASSERT_EQ(server_.reports().size(), 1u);
  // The report was sent over several lines with spaces; its log form is compact JSON on a single
  // line.
  EXPECT_EQ(ReportLogLine(server_.reports()[0]), R"(report: {"eventName":"BootUp_start","elapseTime":0})");
  // This text is not JSON, so it is logged as it stands, with the newline and the escape character
  // each turned into "?".
  EXPECT_EQ(ReportLogLine("a\n\x1b[2Jb"), "report: a??[2Jb") << "no terminal control from the network";
  EXPECT_EQ(client_.Post("/other", "{}", "application/json")->status, 404);
  // Each request is logged once its answer is sent, so lines of requests close together may come
  // in either order.
  auto requests = server_.requests();
  EXPECT_NE(std::find(requests.begin(), requests.end(), std::string("POST ") + kReportPath + " 200"),
            requests.end());
}

TEST_F(ContentServerTest, RangesItCannotReadAreIgnoredAndTheWholeFileSent) {
  struct Case {
    std::string rangeFields;
    int status;
    std::string body;
    std::string contentRange;
  };
  const std::string whole = "0123456789";
  // Numbers are read as 64-bit values: 18446744073709551615 is the largest that fits, so it is a
  // valid start past the end and gives 416, while 99999999999999999999 does not fit and the field
  // is ignored. "-0" asks for no bytes at all, hence 416. The unit and the field name match in any
  // case, and two Range fields cancel each other.
  for (const auto& [fields, status, body, contentRange] : {
           Case{"Range: items=0-3\r\n", 200, whole, ""},
           Case{"Range: bytes=abc\r\n", 200, whole, ""},
           Case{"Range: bytes=2-5x\r\n", 200, whole, ""},
           Case{"Range: bytes=2\r\n", 200, whole, ""},
           Case{"Range: bytes = 2-5\r\n", 200, whole, ""},
           Case{"Range: bytes=99999999999999999999-\r\n", 200, whole, ""},
           Case{"Range: bytes=0-99999999999999999999\r\n", 200, whole, ""},
           Case{"Range: bytes=-99999999999999999999\r\n", 200, whole, ""},
           Case{"Range: bytes=6-2\r\n", 200, whole, ""},
           Case{"Range: bytes=0-1\r\nRange: bytes=4-5\r\n", 200, whole, ""},
           Case{"Range: bytes=" + std::string(4000, '9') + "-\r\n", 200, whole, ""},
           Case{"Range: bytes=" + std::string(6000, ',') + "\r\n", 200, whole, ""},
           Case{"Range: Bytes=2-5\r\n", 206, "2345", "bytes 2-5/10"},
           Case{"range:bytes=2-5\r\nX-After: 1\r\n", 206, "2345", "bytes 2-5/10"},
           Case{"Range: bytes=10-\r\n", 416, "", "bytes */10"},
           Case{"Range: bytes=-0\r\n", 416, "", "bytes */10"},
           Case{"Range: bytes=18446744073709551615-\r\n", 416, "", "bytes */10"},
       }) {
    // Each case brings its own line ends, so it can hold two fields or be followed by another
    // header.
    auto answer = Exchange(server_.port(), "GET /digits.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields +
                                               "Connection: close\r\n\r\n");
    // Cuts the cases with thousands of characters down to a readable failure message.
    auto shown = fields.substr(0, 60);
    EXPECT_EQ(answer.status, status) << shown;
    EXPECT_EQ(answer.body, body) << shown;
    EXPECT_EQ(answer.contentRange, contentRange) << shown;
  }
}

TEST_F(ContentServerTest, AnswersRequestsSentTogetherOnOneConnectionInOrder) {
  RawClient client(server_.port());
  client.Send(
      "GET /digits.txt HTTP/1.1\r\nHost: a\r\nRange: bytes=1-2\r\n\r\n"
      "POST /gm/apigm/eventElapseTime/save HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\n{}"
      "GET /digits.txt HTTP/1.1\r\nHost: a\r\nRange: items=1-2\r\nConnection: close\r\n\r\n");
  auto bytes = client.ReadAll();
  EXPECT_TRUE(bytes.starts_with("HTTP/1.1 206")) << bytes;
  // The first body, "12", must be followed directly by the next status line: this proves both the
  // order and that no stray bytes come between answers.
  EXPECT_NE(bytes.find("\r\n\r\n12HTTP/1.1 200"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\r\n\r\n{}HTTP/1.1 200"), std::string::npos) << bytes;
  EXPECT_TRUE(bytes.ends_with("\r\n\r\n0123456789")) << bytes;
  EXPECT_EQ(server_.reports(), std::vector<std::string>{"{}"});
}

TEST(ContentServerReports, ADeeplyNestedReportIsAnsweredAndTheServerStaysUp) {
  testsupport::TempDir root;
  WriteFile(root / "digits.txt", "0123456789");
  // Declared before the server, whose callback writes to it by reference, so that it outlives the
  // server.
  std::atomic<std::size_t> logged{0};
  ContentServer server({.root = root.path(),
                        .onReport = [&](const std::string& body) { logged = ReportLogLine(body).size(); }});
  // Half the limit in opening brackets and as many closing ones stays within the limit, so the
  // report is accepted at the greatest depth that fits. Code that recursed once per bracket could
  // run out of stack.
  const std::size_t depth = ContentServer::kMaxReportBytes / 2;
  std::string nested = std::string(depth, '[') + std::string(depth, ']');
  httplib::Client client("127.0.0.1", server.port());
  auto answer = client.Post(kReportPath, nested, "application/json");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  // Read straight after the answer, so it needs the callback to have finished before the answer
  // goes out.
  EXPECT_EQ(logged, std::string("report: ").size() + nested.size()) << "logged as text, not walked";
  auto after = client.Get("/digits.txt");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->body, "0123456789");
}

class ContentServerSlowClients : public ::testing::Test {
 protected:
  ContentServerSlowClients() { WriteFile(root_ / "digits.txt", "0123456789"); }
  // Lacks the blank line that ends a head, so the server has to go on waiting for more.
  static constexpr const char* kPartialHead = "GET /digits.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  testsupport::TempDir root_;
};

TEST_F(ContentServerSlowClients, OthersAreServedWhileSlowHeadsWait) {
  // The deadline is longer than the normal client's 2 s read timeout below. If that client had to
  // queue behind the slow ones, it would time out before the server dropped them.
  ContentServer server({.root = root_.path(), .headerDeadline = std::chrono::seconds(5)});
  // More slow clients than the library's own pool has threads (one a core, at least 8).
  std::vector<std::unique_ptr<RawClient>> slow;
  // On 4 cores this makes 16 clients, on 32 cores 40. hardware_concurrency may return 0, which the
  // lower bound of 8 covers.
  for (unsigned i = 0; i < std::max(8u, std::thread::hardware_concurrency()) + 8; ++i) {
    slow.push_back(std::make_unique<RawClient>(server.port()));
    ASSERT_TRUE(slow.back()->Send(kPartialHead));
  }
  httplib::Client client("127.0.0.1", server.port());
  client.set_read_timeout(2);
  auto result = client.Get("/digits.txt");
  ASSERT_TRUE(result) << "a normal client is not kept waiting behind slow ones";
  EXPECT_EQ(result->body, "0123456789");
  for (auto& each : slow)
    EXPECT_FALSE(each->ClosedWithin(std::chrono::milliseconds(0))) << "the slow ones still have their time";
}

TEST_F(ContentServerSlowClients, AHeadNotInByTheDeadlineEndsTheConnection) {
  using namespace std::chrono_literals;
  ContentServer server({.root = root_.path(), .headerDeadline = 1s});
  RawClient silent(server.port());
  RawClient trickling(server.port());
  // 43 + 11 + 200 = 254 bytes, or about 12.7 s at 50 ms each. The 1 s deadline therefore falls
  // long before the text runs out, and a limit that restarted with each byte would never trigger.
  std::string head = std::string(kPartialHead) + "X-Padding: " + std::string(200, 'a');
  auto start = std::chrono::steady_clock::now();
  bool closed = false;
  for (std::size_t i = 0; i < head.size() && !closed; ++i) {  // a byte every 50 ms, each read in time
    trickling.Send(head.substr(i, 1));
    closed = trickling.ClosedWithin(50ms);
  }
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(closed) << "however slowly the bytes come, the head has one deadline";
  // A little under 1 s because the connection was opened before the clock was started.
  EXPECT_GE(elapsed, 900ms);
  EXPECT_LT(elapsed, 4s);
  // This client connected first, so its deadline is due by now and a short wait is enough.
  EXPECT_TRUE(silent.ClosedWithin(1s)) << "a client that sends nothing has the same deadline";
  httplib::Client client("127.0.0.1", server.port());
  auto result = client.Get("/digits.txt");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
}

TEST(ContentServer, RefusesWhatItCannotServe) {
  testsupport::TempDir root;
  EXPECT_THROW(ContentServer({.root = root / "missing"}), std::runtime_error);
  ContentServer first({.root = root.path()});
  // The first server still holds the port, so the second cannot bind it and its constructor
  // throws.
  EXPECT_THROW(ContentServer({.root = root.path(), .port = first.port()}), std::runtime_error);
  // A certificate without a key is refused; the next case supplies both, but with contents that do
  // not parse.
  EXPECT_THROW(ContentServer({.root = root.path(), .tlsCertificate = root / "cert.pem"}), std::runtime_error);
  WriteFile(root / "cert.pem", "not a certificate");
  WriteFile(root / "key.pem", "not a key");
  EXPECT_THROW(
      ContentServer({.root = root.path(), .tlsCertificate = root / "cert.pem", .tlsKey = root / "key.pem"}),
      std::runtime_error);
  int port = testsupport::FreePort();
  ContentServer fixed({.root = root.path(), .port = port});
  EXPECT_EQ(fixed.port(), port);
  EXPECT_EQ(fixed.Url("/a"), "http://127.0.0.1:" + std::to_string(port) + "/a");
}

// A TLS content server, as the report service of an app pinned to its key.
class TlsContentServerTest : public testsupport::EngineTest {
 protected:
  TlsContentServerTest() {
    // Makes a new self-signed certificate for each test. "-nodes" leaves the key unencrypted, so
    // no passphrase is asked for, and the address is given as subjectAltName because that is where
    // clients look when they check an IP address.
    int status = testsupport::RunCommand(
        {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
         "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", (certs_ / "key.pem").string(), "-out",
         (certs_ / "cert.pem").string(), "-batch"});
    if (status != 0) throw std::runtime_error("openssl could not make a certificate");
    WriteFile(root_ / "digits.txt", "0123456789");
    // Held by pointer because the server can be built only after the command above has written its
    // key and certificate.
    server_ = std::make_unique<ContentServer>(
        ContentServerOptions{.root = root_.path(),
                             .tlsCertificate = certs_ / "cert.pem",
                             .tlsKey = certs_ / "key.pem",
                             .onReport = [this](const std::string&) { ++reported_; }});
  }

  testsupport::TempDir certs_;
  testsupport::TempDir root_;
  std::unique_ptr<ContentServer> server_;
  std::atomic<int> reported_{0};
};

TEST_F(TlsContentServerTest, ServesFilesOverTls) {
  EXPECT_TRUE(server_->Url().starts_with("https://127.0.0.1:"));
  httplib::SSLClient client("127.0.0.1", server_->port());
  // The certificate is self-signed, so normal verification would reject it before any request was
  // sent.
  client.enable_server_certificate_verification(false);
  auto result = client.Get("/digits.txt", {{"Range", "bytes=8-"}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 206);
  EXPECT_EQ(result->body, "89");
  httplib::Client plain("127.0.0.1", server_->port());
  EXPECT_FALSE(plain.Get("/digits.txt")) << "no plain HTTP on a TLS port";
}

TEST_F(TlsContentServerTest, ReceivesTheBootReportOfAnAppPinnedToItsKey) {
  std::string key;
  {
    testsupport::TempDir out;
    testsupport::RunCommand({"openssl", "x509", "-in", (certs_ / "cert.pem").string(), "-outform", "DER",
                             "-out", (out / "cert.der").string()});
    auto bytes = ReadFile(out / "cert.der");
    key = Runtime::CertificatePublicKeyHex({bytes.begin(), bytes.end()});
  }
  // Two hex digits a byte make 270 bytes, the size of a 2048-bit RSA public key in DER: 4 for the
  // outer header, 261 for the modulus and 5 for the exponent. Another key size in the fixture
  // changes this number.
  ASSERT_EQ(key.size(), 540u);
  // The port and the key are known only at run time, so the settings are written here, before the
  // component that reports is created.
  WriteFile(resources_ / "build-settings.json", R"({"report_host": "127.0.0.1:)" +
                                                    std::to_string(server_->port()) +
                                                    R"(", "report_pub_key": ")" + key + R"("})");
  // The empty Start keeps the component's usual start-up work from running, so the report below is
  // the one thing under test.
  struct ReportOnly : Runtime::ResUpgrade {
    void Start() override {}
  };
  engine::LogCapture log;
  auto upgrade = engine::GameObject::Create("Upgrade")->AddComponent<ReportOnly>();
  upgrade->ReportBootUpEvent(Runtime::ResUpgrade::BootUpEventName_UpgradeFinish, 4321);
  // Reporting goes on over later frames, so frames are run until the scheduler has nothing active.
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return engine().scheduler().active() == 0; }));
  // The [0] is evaluated only when the check fails, and then the list has at least one entry.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error)[0];
  EXPECT_EQ(server_->reports(),
            std::vector<std::string>{Runtime::ResUpgrade::ConstructJson("BootUp_UpgradeFinish", 4321)});
  EXPECT_EQ(reported_, 1);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(ContentServerAccessLog, SaysEachRequestsMethodPathRangeStatusAndBytes) {
  testsupport::TempDir root;
  testsupport::WriteFile(root / "digits.txt", "0123456789");
  std::mutex mutex;
  std::vector<std::string> lines;
  ContentServer server({.root = root.path(), .onRequest = [&](const std::string& line) {
                          std::lock_guard lock(mutex);
                          lines.push_back(line);
                        }});
  httplib::Client client("127.0.0.1", server.port());
  ASSERT_TRUE(client.Get("/digits.txt", {{"Range", "bytes=2-5"}}));
  ASSERT_TRUE(client.Get("/digits.txt"));
  ASSERT_TRUE(client.Get("/missing.txt"));
  ASSERT_TRUE(client.Head("/digits.txt"));
  // A request is logged after its answer is sent, so the last line may still be on its way when
  // Head returns. Stopping first lets the list be complete, and be read without the lock.
  server.Stop();
  // A dash stands for no Range header, and the last number counts body bytes sent: 4 for bytes 2
  // to 5, 0 for HEAD although the file has 10, and 10 for the text of the 404 answer.
  EXPECT_EQ(lines, (std::vector<std::string>{"GET \"/digits.txt\" \"bytes=2-5\" 206 4",
                                             "GET \"/digits.txt\" - 200 10", "GET \"/missing.txt\" - 404 10",
                                             "HEAD \"/digits.txt\" - 200 0"}));
}

}  // namespace
}  // namespace app
