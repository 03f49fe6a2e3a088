#include "engine/web_stream_request.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/web_client.h"
#include "support/engine_fixture.h"
#include "support/fault_server.h"
#include "support/network_frames.h"
#include "support/nginx.h"

namespace engine {
namespace {

using testsupport::FaultServer;

class WebStreamRequestTest : public testsupport::EngineTest {
 protected:
  ~WebStreamRequestTest() override { WebClient::Get().SetMaxConnectionsPerServer(0); }
  testsupport::TempDir root_;
};

TEST_F(WebStreamRequestTest, HandsTheBodyOverInWholeFragmentsThenTheRest) {
  std::string body(3 * 65536 + 100, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 31 + i / 7);
  testsupport::WriteFile(root_ / "f.bin", body);
  testsupport::Nginx nginx(root_.path());
  std::vector<std::size_t> sizes;
  std::string received;
  std::int64_t lastProgress = 0, length = 0;
  WebStreamRequest request(nginx.Url("/f.bin"), [&](WebStreamRequest& r) {
    for (auto& fragment : r.GetStreamedFragments()) {
      sizes.push_back(fragment.size());
      received += fragment;
    }
  });
  request.setFragmentSize(65536);
  request.setOnProgress([&](WebStreamRequest&, std::int64_t got, std::int64_t total) {
    lastProgress = got;
    length = total;
  });
  request.Send();
  EXPECT_EQ(request.state(), WebRequestState::Queued);
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return request.state() == WebRequestState::Finished; }));
  EXPECT_TRUE(request.isStreamingFinished());
  EXPECT_EQ(received, body);
  EXPECT_EQ(sizes, (std::vector<std::size_t>{65536, 65536, 65536, 100}));
  EXPECT_EQ(lastProgress, static_cast<std::int64_t>(body.size()));
  EXPECT_EQ(length, static_cast<std::int64_t>(body.size()));
  EXPECT_EQ(request.response().statusCode, 200);
}

TEST_F(WebStreamRequestTest, CallbacksThatThrowAreLoggedAndTheRequestGoesOn) {
  testsupport::WriteFile(root_ / "f.bin", std::string(4 * 65536, 'x'));
  testsupport::Nginx nginx(root_.path());
  std::size_t received = 0;
  bool ended = false;
  WebStreamRequest request(nginx.Url("/f.bin"), [&](WebStreamRequest& r) {
    for (auto& fragment : r.GetStreamedFragments()) received += fragment.size();
    ended = r.isStreamingFinished();
    throw std::runtime_error("finished boom");
  });
  request.setFragmentSize(65536);
  request.setOnProgress(
      [](WebStreamRequest&, std::int64_t, std::int64_t) { throw std::runtime_error("progress boom"); });
  LogCapture log;
  request.Send();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return ended; }));
  EXPECT_EQ(received, 4u * 65536);
  EXPECT_EQ(request.state(), WebRequestState::Finished);
  EXPECT_TRUE(log.Contains("web request callback failed: finished boom"));
  EXPECT_TRUE(log.Contains("web request callback failed: progress boom"));
}

TEST_F(WebStreamRequestTest, UnreadFragmentsPauseTheTransfer) {
  testsupport::WriteFile(root_ / "big.bin", std::string(32 << 20, 'x'));
  testsupport::Nginx nginx(root_.path());
  WebStreamRequest request(nginx.Url("/big.bin"), [](WebStreamRequest&) {});
  request.setFragmentSize(65536);
  request.Send();
  testsupport::RunFramesUntil([] { return false; }, 0.5);
  EXPECT_EQ(request.state(), WebRequestState::Processing);
  EXPECT_EQ(request.GetStreamedFragments().size(), 8u) << "at most eight fragments wait";
}

TEST_F(WebStreamRequestTest, PerServerLimitQueuesTheRest) {
  FaultServer server(std::string(1000, 'x'), FaultServer::Mode::StallAfter, 10);
  WebClient::Get().SetMaxConnectionsPerServer(2);
  std::vector<std::unique_ptr<WebStreamRequest>> requests;
  for (int i = 0; i < 3; ++i) {
    requests.push_back(std::make_unique<WebStreamRequest>(server.Url("/" + std::to_string(i)), nullptr));
    requests.back()->Send();
  }
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return server.requests().size() == 2; }));
  testsupport::RunFramesUntil([] { return false; }, 0.2);
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(requests[2]->state(), WebRequestState::Queued);
  requests[0].reset();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return server.requests().size() == 3; }));
}

// A listener whose accept queue is full: further connection attempts get no answer.
class FullBacklog {
 public:
  FullBacklog() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener_, 0);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    for (int i = 0; i < 4; ++i) {
      int fd = socket(AF_INET, SOCK_STREAM, 0);
      fcntl(fd, F_SETFL, O_NONBLOCK);
      connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
      fillers_.push_back(fd);
    }
  }
  ~FullBacklog() {
    for (int fd : fillers_) close(fd);
    close(listener_);
  }
  int port = 0;

 private:
  int listener_;
  std::vector<int> fillers_;
};

TEST_F(WebStreamRequestTest, ConnectionThatNeverOpensTimesOut) {
  FullBacklog backlog;
  WebRequestState reported = WebRequestState::Initial;
  WebStreamRequest request("http://127.0.0.1:" + std::to_string(backlog.port) + "/f",
                           [&](WebStreamRequest& r) { reported = r.state(); });
  request.setConnectTimeout(0.2);
  request.Send();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return reported != WebRequestState::Initial; }, 5));
  EXPECT_EQ(reported, WebRequestState::ConnectionTimedOut);
}

}  // namespace
}  // namespace engine
