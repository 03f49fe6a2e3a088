#include "app/content_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <random>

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

const char* const kReportPath = "/gm/apigm/eventElapseTime/save";

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

class ContentServerTest : public ::testing::Test {
 protected:
  ContentServerTest() {
    WriteFile(root_ / "digits.txt", "0123456789");
    WriteFile(root_ / "Android/big.zip", big_);
    WriteFile(root_ / "empty.bin", "");
  }
  httplib::Result Get(const std::string& path, const std::string& range = "") {
    httplib::Headers headers;
    if (!range.empty()) headers.emplace("Range", range);
    return client_.Get(path.c_str(), headers);
  }

  testsupport::TempDir root_;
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
  for (const auto& [range, status, body, contentRange] : {
           Case{"", 200, "0123456789", ""},
           Case{"bytes=2-5", 206, "2345", "bytes 2-5/10"},
           Case{"bytes=7-", 206, "789", "bytes 7-9/10"},
           Case{"bytes=-3", 206, "789", "bytes 7-9/10"},
           Case{"bytes=-30", 206, "0123456789", "bytes 0-9/10"},
           Case{"bytes=5-100", 206, "56789", "bytes 5-9/10"},
           Case{"bytes=0-0", 206, "0", "bytes 0-0/10"},
           Case{"bytes=10-", 416, "", "bytes */10"},
           Case{"bytes=6-2", 416, "", ""},  // refused while the request is read
           Case{"bytes=0-1,4-5", 200, "0123456789", ""},
       }) {
    auto result = Get("/digits.txt", range);
    ASSERT_TRUE(result) << range;
    EXPECT_EQ(result->status, status) << range;
    EXPECT_EQ(result->body, body) << range;
    EXPECT_EQ(result->get_header_value("Content-Range"), contentRange) << range;
  }
  auto empty = Get("/empty.bin");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->status, 200);
  EXPECT_EQ(empty->body, "");
  EXPECT_EQ(Get("/empty.bin", "bytes=0-")->status, 416);
}

TEST_F(ContentServerTest, StreamsLargeFilesWholeAndInParts) {
  auto whole = Get("/Android/big.zip");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body.size(), big_.size());
  EXPECT_TRUE(whole->body == big_);
  EXPECT_EQ(whole->get_header_value("Content-Type"), "application/zip");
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
  fs::create_symlink(outside / "secret.txt", root_ / "link-out.txt");
  fs::create_directory_symlink(outside.path(), root_ / "dir-out");
  fs::create_symlink(root_ / "digits.txt", root_ / "link-in.txt");
  auto escape = fs::relative(outside / "secret.txt", root_.path()).string();  // "../tmp.../secret.txt"
  for (const auto& path : std::vector<std::string>{
           "/" + escape, "/Android/../" + escape, "/%2e%2e/" + escape.substr(3), "/..%2f" + escape.substr(3),
           "/..\\" + escape.substr(3), "/link-out.txt", "/dir-out/secret.txt",
           (outside / "secret.txt").string(), "/", "/Android", "/missing.txt"}) {
    auto result = Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 404) << path;
    EXPECT_EQ(result->body.find("secret"), std::string::npos) << path;
  }
  auto inside = Get("/link-in.txt");
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->body, "0123456789") << "a link that stays inside is served";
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
  EXPECT_EQ(ReportLogLine(server_.reports()[0]), R"(report: {"eventName":"BootUp_start","elapseTime":0})");
  EXPECT_EQ(ReportLogLine("a\n\x1b[2Jb"), "report: a??[2Jb") << "no terminal control from the network";
  EXPECT_EQ(client_.Post("/other", "{}", "application/json")->status, 404);
  auto requests = server_.requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front(), std::string("POST ") + kReportPath + " 200");
}

TEST(ContentServer, RefusesWhatItCannotServe) {
  testsupport::TempDir root;
  EXPECT_THROW(ContentServer({.root = root / "missing"}), std::runtime_error);
  ContentServer first({.root = root.path()});
  EXPECT_THROW(ContentServer({.root = root.path(), .port = first.port()}), std::runtime_error);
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
    int status = testsupport::RunCommand(
        {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
         "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", (certs_ / "key.pem").string(), "-out",
         (certs_ / "cert.pem").string(), "-batch"});
    if (status != 0) throw std::runtime_error("openssl could not make a certificate");
    WriteFile(root_ / "digits.txt", "0123456789");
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
  ASSERT_EQ(key.size(), 540u);
  WriteFile(resources_ / "build-settings.json", R"({"report_host": "127.0.0.1:)" +
                                                    std::to_string(server_->port()) +
                                                    R"(", "report_pub_key": ")" + key + R"("})");
  struct ReportOnly : Runtime::ResUpgrade {
    void Start() override {}
  };
  engine::LogCapture log;
  auto* upgrade = engine::GameObject::Create("Upgrade")->AddComponent<ReportOnly>();
  upgrade->ReportBootUpEvent(Runtime::ResUpgrade::BootUpEventName_UpgradeFinish, 4321);
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return engine().scheduler().active() == 0; }));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error)[0];
  EXPECT_EQ(server_->reports(),
            std::vector<std::string>{Runtime::ResUpgrade::ConstructJson("BootUp_UpgradeFinish", 4321)});
  EXPECT_EQ(reported_, 1);
}

}  // namespace
}  // namespace app
