// Transfers run on the web client's network thread, between frames; each frame hands over what
// arrived, on the main thread, within each request's bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/web_client.h"
#include "engine/web_stream_request.h"
#include "support/engine_fixture.h"
#include "support/fault_server.h"
#include "support/network_frames.h"
#include "support/nginx.h"

namespace engine {
namespace {

using testsupport::FaultServer;

constexpr std::size_t kFragment = 64 * 1024;

std::string PatternBytes(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 131 + i / 4099);
  return bytes;
}

// What a request's callbacks saw, in the order they came.
struct Reader {
  std::string body;
  std::vector<std::string> events;  // "progress <bytes>", "update <state> <fragments>"
  int ends = 0;
  bool takes = true;

  WebStreamRequest::FinishedCallback OnFinished() {
    return [this](WebStreamRequest& request) {
      std::size_t count = 0;
      if (takes)
        for (auto& fragment : request.GetStreamedFragments()) {
          body += fragment;
          ++count;
        }
      events.push_back("update " + std::to_string(static_cast<int>(request.state())) + " " +
                       std::to_string(count));
      if (IsEnded(request.state())) ++ends;
    };
  }
  WebStreamRequest::ProgressCallback OnProgress() {
    return [this](WebStreamRequest&, std::int64_t received, std::int64_t) {
      events.push_back("progress " + std::to_string(received));
    };
  }
};

// A body sink of the test's own: what it was handed and on which thread. A held sink blocks in each
// write until the test lets it go.
class RecordingSink : public WebBodySink {
 public:
  explicit RecordingSink(bool held = false) : held_(held) {}

  bool Accept(const WebResponse& response) override {
    std::lock_guard lock(mutex_);
    accepted_.push_back(response.statusCode);
    return response.IsSuccess();
  }
  bool Write(const char* data, std::size_t length) override {
    std::unique_lock lock(mutex_);
    writing_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !held_; });
    body_.append(data, length);
    largestWrite_ = std::max(largestWrite_, length);
    onMainThread_ = onMainThread_ || std::this_thread::get_id() == mainThread_;
    return true;
  }
  void Close() override {
    std::lock_guard lock(mutex_);
    ++closes_;
  }

  void Release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
  }
  bool writing() const { return Read(writing_); }
  std::string body() const { return Read(body_); }
  std::vector<long> accepted() const { return Read(accepted_); }
  std::size_t largestWrite() const { return Read(largestWrite_); }
  bool onMainThread() const { return Read(onMainThread_); }
  int closes() const { return Read(closes_); }

 private:
  template <typename T>
  T Read(const T& field) const {
    std::lock_guard lock(mutex_);
    return field;
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  const std::thread::id mainThread_ = std::this_thread::get_id();
  bool held_;
  bool writing_ = false;
  std::string body_;
  std::vector<long> accepted_;
  std::size_t largestWrite_ = 0;
  bool onMainThread_ = false;
  int closes_ = 0;
};

class WebNetworkThreadTest : public testsupport::EngineTest {
 protected:
  WebNetworkThreadTest() { testsupport::WriteFile(root_ / "f.bin", body_); }

  std::unique_ptr<WebStreamRequest> Make(Reader& reader, const std::string& url) {
    auto request = std::make_unique<WebStreamRequest>(url, reader.OnFinished());
    request->setFragmentSize(kFragment);
    request->setOnProgress(reader.OnProgress());
    return request;
  }

  // The client serves a request after the ones before it went away.
  void ExpectTheClientStillServes(const testsupport::Nginx& nginx) {
    ASSERT_TRUE(testsupport::RunFramesUntil([] { return WebClient::Get().active() == 0; }));
    Reader reader;
    auto request = Make(reader, nginx.Url("/f.bin"));
    request->Send();
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return reader.ends == 1; }));
    EXPECT_EQ(request->state(), WebRequestState::Finished);
    EXPECT_TRUE(reader.body == body_);
  }

  // Ends the process (0 when both transfers were under way) while one streams and one is paused.
  void ExitWithTransfersInFlight() {
    // The project's own servers, made before the client: the process's end stops them after it
    // (an nginx would outlive the process).
    static FaultServer endless(PatternBytes(64 * 1024), FaultServer::Mode::Endless);
    static FaultServer whole(body_, FaultServer::Mode::FullBodyForRange);
    Reader streaming;
    Reader paused;
    paused.takes = false;
    auto forever = Make(streaming, endless.Url("/e"));
    auto held = Make(paused, whole.Url("/f"));
    held->setBufferSize(512 * 1024);
    forever->Send();
    held->Send();
    bool underWay = testsupport::RunFramesUntil([&] {
      return held->bufferedBytes() >= 512 * 1024 && forever->state() == WebRequestState::Processing;
    });
    std::exit(underWay ? 0 : 3);
  }

  const std::string body_ = PatternBytes(3 * 1024 * 1024 + 1000);
  testsupport::TempDir root_;
};

// The body arrives while no frame runs; the next frame hands all of it over, progress first, then
// the fragments in order in batches of at most eight, each batch taken before the next comes. (The
// server sends 48 fragments and 1000 bytes of a longer body, then nothing, so the request stays
// open and the last piece, not complete, stays with the network.)
TEST_F(WebNetworkThreadTest, OneFrameHandsOverEverythingThatArrivedSinceTheLast) {
  const std::size_t sent = 48 * kFragment + 1000;
  FaultServer server(PatternBytes(sent + 5000), FaultServer::Mode::StallAfter, sent);
  Reader reader;
  auto request = Make(reader, server.Url("/f"));
  request->Send();
  ASSERT_TRUE(testsupport::WaitForNetworkUntil([&] { return request->bufferedBytes() == sent; }));
  EXPECT_TRUE(reader.events.empty()) << "nothing reaches the main thread between frames";

  Frame();
  std::vector<std::string> expected{"progress " + std::to_string(sent)};
  for (int batch = 0; batch < 6; ++batch) expected.push_back("update 2 8");
  EXPECT_EQ(reader.events, expected);
  EXPECT_TRUE(reader.body == PatternBytes(sent + 5000).substr(0, 48 * kFragment)) << "every byte, in order";
  EXPECT_EQ(request->bufferedBytes(), 1000u);
  request->Abort();
  Frame();
  EXPECT_EQ(reader.events.back(), "update 5 0");
}

// A reader that comes by only now and then (one frame whenever the network thread has filled the
// bound) holds the transfer at its bound: it pauses, resumes once the reader took its fragments,
// and the whole body arrives without a byte lost.
TEST_F(WebNetworkThreadTest, ASlowReaderPausesTheTransferAtItsBoundAndLosesNothing) {
  const std::string big = PatternBytes(12 * 1024 * 1024 + 777);
  testsupport::WriteFile(root_ / "big.bin", big);
  testsupport::Nginx nginx(root_.path());
  Reader reader;
  auto request = Make(reader, nginx.Url("/big.bin"));
  const std::size_t bound = 1024 * 1024;
  request->setBufferSize(bound);
  EXPECT_LE(request->maxBufferedBytes(), bound + 256 * 1024);
  request->Send();
  int frames = 0;
  while (reader.body.size() < big.size()) {
    // Either the bound is reached, or everything that is left arrived.
    ASSERT_TRUE(testsupport::WaitForNetworkUntil(
        [&] { return request->bufferedBytes() >= std::min(bound, big.size() - reader.body.size()); }));
    ASSERT_LE(request->bufferedBytes(), request->maxBufferedBytes()) << "after " << frames << " frames";
    Frame();
    ++frames;
  }
  EXPECT_GE(frames, 12) << "the transfer waited for its reader";
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return reader.ends == 1; }));
  EXPECT_EQ(request->state(), WebRequestState::Finished);
  EXPECT_EQ(reader.body.size(), big.size());
  EXPECT_TRUE(reader.body == big);
}

// Stopping a request whichever way, while the network thread holds it and writes into it, is safe:
// the stopped request reports at most its abort, and the client goes on serving others.
TEST_F(WebNetworkThreadTest, StoppingARequestInFlightIsSafe) {
  testsupport::Nginx nginx(root_.path());
  FaultServer endless(PatternBytes(256 * 1024), FaultServer::Mode::Endless);
  struct Case {
    const char* name;
    bool endless;
    std::size_t bound;
    std::size_t stopAtBytes;  // stopped between frames once this much waits; 0: in its first update
    bool destroy;             // destroyed rather than aborted
  };
  const std::size_t paused = 512 * 1024;
  for (const Case& c : {Case{"abort while it streams", true, kDefaultBufferBytes, 1, false},
                        Case{"destroy while it streams", true, kDefaultBufferBytes, 1, true},
                        Case{"abort while paused at its bound", false, paused, paused, false},
                        Case{"destroy while paused at its bound", false, paused, paused, true},
                        Case{"abort in its first update", true, kDefaultBufferBytes, 0, false},
                        Case{"destroy in its first update", false, paused, 0, true}}) {
    SCOPED_TRACE(c.name);
    Reader reader;
    std::unique_ptr<WebStreamRequest> request;
    auto onFinished = reader.OnFinished();
    int updates = 0;
    request = std::make_unique<WebStreamRequest>(c.endless ? endless.Url("/e") : nginx.Url("/f.bin"),
                                                 [&](WebStreamRequest& r) {
                                                   onFinished(r);
                                                   if (c.stopAtBytes > 0 || ++updates > 1) return;
                                                   if (c.destroy)
                                                     request.reset();
                                                   else
                                                     r.Abort();
                                                 });
    request->setFragmentSize(kFragment);
    request->setBufferSize(c.bound);
    request->Send();
    if (c.stopAtBytes > 0) {
      ASSERT_TRUE(
          testsupport::WaitForNetworkUntil([&] { return request->bufferedBytes() >= c.stopAtBytes; }));
      if (c.destroy)
        request.reset();
      else
        request->Abort();
    }
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return request == nullptr || reader.ends == 1; }));
    Frames(3);
    if (!c.destroy) {
      EXPECT_EQ(request->state(), WebRequestState::Aborted);
      EXPECT_EQ(reader.ends, 1);
    } else {
      EXPECT_EQ(reader.ends, 0) << "a destroyed request reports nothing";
    }
    request.reset();
    ExpectTheClientStillServes(nginx);
  }
}

// A success body goes to the request's sink on the network thread, every byte in order and at most
// one receive buffer at a time, while no frame runs; the next frame reports the progress and the end,
// with no fragments. An error page is refused by the sink and comes in fragments as without one.
TEST_F(WebNetworkThreadTest, ABodySinkTakesASuccessBodyBetweenFrames) {
  testsupport::Nginx nginx(root_.path());
  const std::string whole = std::to_string(body_.size());
  struct Case {
    const char* path;
    long status;
    bool sunk;
  };
  for (const Case& c : {Case{"/f.bin", 200, true}, Case{"/missing.bin", 404, false}}) {
    SCOPED_TRACE(c.path);
    Reader reader;
    auto sink = std::make_shared<RecordingSink>();
    auto request = Make(reader, nginx.Url(c.path));
    request->setBodySink(sink);
    request->Send();
    ASSERT_TRUE(testsupport::WaitForNetworkUntil([&] { return sink->closes() == 1; }));
    EXPECT_TRUE(reader.events.empty()) << "nothing reaches the main thread between frames";
    EXPECT_EQ(sink->accepted(), std::vector<long>{c.status});
    EXPECT_FALSE(sink->onMainThread());
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return reader.ends == 1; }));
    EXPECT_EQ(request->state(), WebRequestState::Finished);
    EXPECT_EQ(request->response().statusCode, c.status);
    if (c.sunk) {
      EXPECT_TRUE(sink->body() == body_) << "every byte, in order";
      EXPECT_LE(sink->largestWrite(), 256u * 1024) << "one receive buffer at most";
      EXPECT_EQ(reader.events, (std::vector<std::string>{"progress " + whole, "update 3 0"}));
      EXPECT_TRUE(reader.body.empty());
    } else {
      EXPECT_TRUE(sink->body().empty());
      EXPECT_NE(reader.body.find("404"), std::string::npos) << reader.body;
    }
  }
}

// Parallel transfers run on network threads of their own: one whose sink blocks in a write holds up
// only itself.
TEST_F(WebNetworkThreadTest, ATransferBlockedInItsSinkHoldsUpOnlyItself) {
  testsupport::Nginx nginx(root_.path());
  Reader slowReader;
  Reader reader;
  auto held = std::make_shared<RecordingSink>(true);
  auto slow = Make(slowReader, nginx.Url("/f.bin"));
  slow->setBodySink(held);
  slow->Send();
  ASSERT_TRUE(testsupport::WaitForNetworkUntil([&] { return held->writing(); }));
  auto other = Make(reader, nginx.Url("/f.bin"));
  other->Send();
  EXPECT_TRUE(testsupport::RunFramesUntil([&] { return reader.ends == 1; }))
      << "served while the other transfer's write blocks";
  EXPECT_TRUE(reader.body == body_);
  held->Release();
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return slowReader.ends == 1; }));
  EXPECT_EQ(slow->state(), WebRequestState::Finished);
  EXPECT_TRUE(held->body() == body_);
}

// The process may end while transfers run and one waits paused at its bound: the network thread
// lets go of them and is joined; nothing is left to crash or hang at exit.
TEST_F(WebNetworkThreadTest, TheProcessEndsCleanlyWithTransfersInFlight) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitWithTransfersInFlight(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
