/*
 * Runs web requests against local servers and checks how each one ends: its result, state, error
 * text and body. Nginx gives ordinary answers and the TLS ones, while the fault server stalls,
 * trickles or never stops sending. A request moves forward as frames run, so tests send it and
 * then run frames until it is done. Time-outs are reached by passing a length in seconds to a
 * frame instead of waiting for real.
 */
#include "engine/web_request.h"

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/web_client.h"
#include "support/engine_fixture.h"
#include "support/fault_server.h"
#include "support/network_frames.h"
#include "support/nginx.h"
#include "support/ports.h"

namespace engine {
namespace {

using Result = WebRequest::Result;

// Has no behaviour of its own; a coroutine needs a component to run on.
class Host : public Component {};

class WebRequestTest : public testsupport::EngineTest {
 protected:
  WebRequestTest() { testsupport::WriteFile(root_ / "config.json", R"({"version":"1.0.2"})"); }

  // A failed ASSERT_TRUE returns from this helper only, so the calling test still goes on to its
  // own checks.
  void Finish(WebRequest& request) {
    request.Send();
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return request.isDone(); }));
  }

  testsupport::TempDir root_;
};

TEST_F(WebRequestTest, RoutineAwaitsAGetAndReadsTheBody) {
  testsupport::Nginx nginx(root_.path());
  auto host = GameObject::Create("host")->AddComponent<Host>();
  std::string body;
  // Neither a real status nor the 0 of a failed connection, so a routine that never got this far
  // is noticed.
  long code = -1;
  // The coroutine reaches its captures through the lambda object, so the lambda has to be a named
  // variable that outlives the run. Calling a temporary lambda would leave them dangling after the
  // first suspension.
  auto routine = [&]() -> Routine {
    auto request = WebRequest::Get(nginx.Url("/config.json"));
    request.setTimeout(30);
    co_await request.Send();
    body = request.text();
    code = request.responseCode();
  };
  auto handle = host->StartCoroutine(routine());
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return handle.IsDone(); }));
  EXPECT_EQ(code, 200);
  EXPECT_EQ(body, R"({"version":"1.0.2"})");
}

TEST_F(WebRequestTest, SortsFailuresIntoProtocolAndConnectionErrors) {
  testsupport::Nginx nginx(root_.path());
  auto missing = WebRequest::Get(nginx.Url("/missing.json"));
  Finish(missing);
  EXPECT_EQ(missing.result(), Result::ProtocolError);
  EXPECT_EQ(missing.responseCode(), 404);
  EXPECT_EQ(missing.error(), "HTTP/1.1 404 Not Found");

  // Nothing listens on a free port, so the connection fails before there is any status, and the
  // code stays 0.
  auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(testsupport::FreePort()) + "/x");
  Finish(refused);
  EXPECT_EQ(refused.result(), Result::ConnectionError);
  EXPECT_EQ(refused.responseCode(), 0);
  // Leaving out the first letter matches both "Connect" and "connect".
  EXPECT_NE(refused.error().find("onnect"), std::string::npos) << refused.error();
}

TEST_F(WebRequestTest, TimeOutFollowsTheEngineClock) {
  // The server sends 2 of its 10 bytes and then goes quiet, so the request cannot finish by
  // itself.
  testsupport::FaultServer server("0123456789", testsupport::FaultServer::Mode::StallAfter, 2);
  auto request = WebRequest::Get(server.Url("/version"));
  request.setTimeout(30);
  request.Send();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return request.downloadedBytes() == 2; }));
  // 29.5 and 0.5 make up the 30 seconds. The frames run while waiting for the two bytes must add
  // less than half a second, or the request would already be over at the first check.
  Frame(29.5);
  EXPECT_FALSE(request.isDone());
  Frame(0.5);
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.result(), Result::ConnectionError);
  EXPECT_EQ(request.error(), "Request timeout");
  EXPECT_EQ(request.state(), WebRequestState::TimedOut);
}

// A body kept in memory is held to a cap: at the cap it is whole, one byte past it the request
// fails with the cap in its error and keeps no more than the cap.
TEST_F(WebRequestTest, ABodyPastItsCapFailsTheRequest) {
  struct Case {
    std::size_t length;
    std::size_t cap;  // 0: the default
    bool fits;
  };
  // The cases come in pairs on either side of the limit, once with a cap that is set and once with
  // the default.
  for (const Case& c : {Case{1000, 1000, true}, Case{1001, 1000, false}, Case{kDefaultMaxBodyBytes, 0, true},
                        Case{kDefaultMaxBodyBytes + 1, 0, false}}) {
    SCOPED_TRACE(c.length);
    std::size_t cap = c.cap ? c.cap : kDefaultMaxBodyBytes;
    testsupport::FaultServer server(std::string(c.length, 'b'),
                                    testsupport::FaultServer::Mode::FullBodyForRange);
    auto request = WebRequest::Get(server.Url("/document"));
    // A cap of 0 leaves the setter uncalled, so the default itself is tested.
    if (c.cap) request.setMaxBodyBytes(c.cap);
    Finish(request);
    if (c.fits) {
      EXPECT_EQ(request.result(), Result::Success) << request.error();
      EXPECT_EQ(request.text().size(), c.length);
    } else {
      EXPECT_EQ(request.result(), Result::ConnectionError);
      EXPECT_EQ(request.error(), "response body exceeds " + std::to_string(cap) + " bytes");
      EXPECT_LE(request.text().size(), cap);
    }
  }
}

TEST_F(WebRequestTest, AnEndlessBodyEndsAtTheDefaultCap) {
  testsupport::FaultServer server(std::string(256 * 1024, 'e'), testsupport::FaultServer::Mode::Endless);
  auto request = WebRequest::Get(server.Url("/version"));
  request.setTimeout(30);
  Finish(request);
  // Error rather than TimedOut shows that the cap ended the request and not the 30 seconds.
  EXPECT_EQ(request.state(), WebRequestState::Error);
  EXPECT_EQ(request.error(), "response body exceeds " + std::to_string(kDefaultMaxBodyBytes) + " bytes");
  EXPECT_LE(request.text().size(), kDefaultMaxBodyBytes);
}

// The stall time-out counts engine real time from the last body data, not from the start.
TEST_F(WebRequestTest, StallTimeOutFollowsTheLastData) {
  testsupport::FaultServer server("0123456789", testsupport::FaultServer::Mode::StallAfter, 2);
  auto request = WebRequest::Get(server.Url("/version"));
  request.setStallTimeout(15);
  request.Send();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return request.downloadedBytes() == 2; }));
  // The stall clock starts at the two bytes: after 14.5 seconds the request still runs, and
  // another 0.5 ends it.
  Frame(14.5);
  EXPECT_FALSE(request.isDone());
  Frame(0.5);
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.state(), WebRequestState::TimedOut);
  EXPECT_EQ(request.result(), Result::ConnectionError);
  // Both time-outs share a state and a result; only this text tells a stall from the overall
  // limit.
  EXPECT_EQ(request.error(), "no data received for 15 seconds");
}

TEST_F(WebRequestTest, DataArrivingKeepsTheStallTimeOutAway) {
  const std::string body = "01234567";
  testsupport::FaultServer server(body, testsupport::FaultServer::Mode::SlowBody, 1, 0.05);
  auto request = WebRequest::Get(server.Url("/version"));
  request.setStallTimeout(15);
  request.Send();
  // Ten seconds pass after each arrival, never 15 without data. Pieces that arrive together (a
  // busy machine) are one arrival: the clock moves on only once something new came.
  int arrivals = 0;
  for (std::int64_t seen = 0; !request.isDone(); ++arrivals) {
    // Also stops on isDone, since the request may end without new bytes and the wait would then
    // fail.
    ASSERT_TRUE(
        testsupport::RunFramesUntil([&] { return request.downloadedBytes() > seen || request.isDone(); }));
    seen = request.downloadedBytes();
    if (!request.isDone()) Frame(10);
  }
  EXPECT_EQ(request.result(), Result::Success) << request.error();
  EXPECT_EQ(request.text(), body);
  // Three rounds mean at least two frames of 10 seconds, so 20 seconds passed against a limit of
  // 15.
  EXPECT_GE(arrivals, 3) << "more time in all than the stall time-out";
}

TEST_F(WebRequestTest, PostSendsBodyAndContentType) {
  testsupport::FaultServer server("saved", testsupport::FaultServer::Mode::FullBodyForRange);
  auto request =
      WebRequest::Post(server.Url("/gm/save"), R"({"eventName":"BootUp_start"})", "application/json");
  Finish(request);
  EXPECT_EQ(request.result(), Result::Success);
  EXPECT_EQ(request.text(), "saved");
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string sent = server.requests()[0];
  // rfind from position 0 can match only at the very start, so this checks the request line
  // itself.
  EXPECT_EQ(sent.rfind("POST /gm/save HTTP/1.1\r\n", 0), 0u) << sent;
  EXPECT_NE(sent.find("Content-Type: application/json\r\n"), std::string::npos) << sent;
  // The blank line ends the headers, so the JSON is found only if it is sent as the body.
  EXPECT_NE(sent.find("\r\n\r\n{\"eventName\":\"BootUp_start\"}"), std::string::npos) << sent;
}

TEST_F(WebRequestTest, AbortEndsTheRequestAndDestroyingARunningOneIsQuiet) {
  testsupport::FaultServer server("0123456789", testsupport::FaultServer::Mode::StallAfter, 2);
  auto request = WebRequest::Get(server.Url("/a"));
  request.Send();
  request.Abort();
  // No frame has run since Send: an abort takes effect at once.
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(request.state(), WebRequestState::Aborted);
  EXPECT_EQ(request.error(), "Request aborted");
  {
    // Leaving this scope destroys the request while it runs; the client must still let go of its
    // transfer, which the count of active ones below shows.
    auto dropped = WebRequest::Get(server.Url("/b"));
    dropped.Send();
    Frame();
  }
  EXPECT_TRUE(testsupport::RunFramesUntil([] { return WebClient::Get().active() == 0; }));
}

TEST_F(WebRequestTest, AddressThatIsNotAbsoluteThrows) {
  // Get itself throws, before anything is sent.
  EXPECT_THROW(WebRequest::Get("Packs/version.json"), std::invalid_argument);
}

// Hands the presented certificate to the test and answers as told.
class RecordingHandler : public CertificateHandler {
 public:
  explicit RecordingHandler(bool accept) : accept_(accept) {}
  bool ValidateCertificate(const std::vector<std::uint8_t>& certificateData) override {
    seen.push_back(certificateData);
    return accept_;
  }
  // Gains an entry with each call, so its size tells how often the client asked.
  std::vector<std::vector<std::uint8_t>> seen;

 private:
  bool accept_;
};

TEST_F(WebRequestTest, CertificateHandlerGetsTheServerCertificateAndDecides) {
  // The added location answers the POST with a fixed body, so no file is needed for it.
  testsupport::Nginx nginx(root_.path(), true, "location = /report { return 200 'stored'; }");
  for (bool accept : {true, false}) {
    // A new handler each round keeps the count of certificates seen at one for each request.
    auto handler = std::make_shared<RecordingHandler>(accept);
    auto request = WebRequest::Post(nginx.Url("/report"), "{}", "application/json");
    request.setCertificateHandler(handler);
    Finish(request);
    ASSERT_EQ(handler->seen.size(), 1u) << "a pinned request never reuses a connection";
    EXPECT_EQ(handler->seen[0], nginx.certificateDer());
    if (accept) {
      EXPECT_EQ(request.result(), Result::Success) << request.error();
      EXPECT_EQ(request.text(), "stored");
    } else {
      EXPECT_EQ(request.result(), Result::ConnectionError);
      // Refusing the certificate ends the request before any HTTP status arrives.
      EXPECT_EQ(request.responseCode(), 0);
      EXPECT_FALSE(request.error().empty());
    }
  }
}

TEST_F(WebRequestTest, SelfSignedServerIsRefusedWithoutAHandler) {
  testsupport::Nginx nginx(root_.path(), true);
  auto request = WebRequest::Get(nginx.Url("/config.json"));
  Finish(request);
  EXPECT_EQ(request.result(), Result::ConnectionError);
  // The text must name the certificate, so that a failure for some other reason does not pass.
  EXPECT_NE(request.error().find("certificate"), std::string::npos) << request.error();
}

}  // namespace
}  // namespace engine
