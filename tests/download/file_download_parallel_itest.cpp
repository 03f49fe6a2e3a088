#include "download/FileDownloadParallel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "download_fixture.h"
#include "engine/log.h"
#include "engine/web_client.h"
#include "support/fault_server.h"
#include "support/network_frames.h"
#include "support/nginx.h"

namespace Runtime {
namespace {

using testsupport::FaultServer;

class FileDownloadParallelTest : public DownloadTest {
 protected:
  DownloadItem Item(const std::string& url, const std::string& name, std::size_t size) {
    return DownloadItem{name, url, SavePath(name), static_cast<std::int32_t>(size), 0};
  }
  void Make(std::vector<DownloadItem> items) {
    parallel_ = std::make_unique<FileDownloadParallel>(
        std::move(items), [this](std::int32_t total) { successes_.push_back(total); },
        [this](const std::string& url, const std::string& error) {
          failures_.push_back({url, error});
        },
        [this](std::int32_t downloaded, std::int32_t total, const FileDownloadParallel::ItemMap&) {
          lastProgress_ = {downloaded, total};
        });
  }
  bool RunToEnd() {
    return testsupport::RunFramesUntil([&] { return !successes_.empty() || !failures_.empty(); });
  }

  engine::LogCapture log_;
  std::unique_ptr<FileDownloadParallel> parallel_;
  std::vector<std::int32_t> successes_;
  std::vector<std::pair<std::string, std::string>> failures_;
  std::pair<std::int32_t, std::int32_t> lastProgress_{-1, -1};
};

TEST_F(FileDownloadParallelTest, ResumedFileCountsOnlyItsNewBytes) {
  std::vector<std::string> bodies;
  std::vector<DownloadItem> items;
  testsupport::Nginx nginx(served_.path());
  for (int i = 0; i < 3; ++i) {
    std::string name = "part" + std::to_string(i);
    bodies.push_back(Serve(name, 300000 + i * 1000, i));
    items.push_back(Item(nginx.Url("/" + name), name, bodies.back().size()));
  }
  testsupport::WriteFile(SavePath("part1"), bodies[1].substr(0, 1000));
  Make(items);
  std::int32_t all = 300000 + 301000 + 302000;
  EXPECT_EQ(parallel_->totalLength(), all);
  parallel_->StartDownload(4);
  EXPECT_EQ(parallel_->totalLength(), all - 1000);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(successes_, std::vector<std::int32_t>{all - 1000});
  EXPECT_EQ(lastProgress_, std::make_pair(all - 1000, all - 1000));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(testsupport::ReadFile(SavePath("part" + std::to_string(i))), bodies[i]);
  EXPECT_TRUE(parallel_->items().empty());
  EXPECT_TRUE(parallel_->filesDownloaded().empty());
}

TEST_F(FileDownloadParallelTest, AResumedFileOfUnknownSizeLeavesTheTotalAlone) {
  testsupport::Nginx nginx(served_.path());
  auto body = Serve("u", 5000);
  testsupport::WriteFile(SavePath("u"), body.substr(0, 1000));
  Make({Item(nginx.Url("/u"), "u", 0)});
  parallel_->StartDownload(4);
  EXPECT_EQ(parallel_->totalLength(), 0);  // an unknown size counts as nothing, before and after
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(successes_, std::vector<std::int32_t>{0});
  EXPECT_EQ(testsupport::ReadFile(SavePath("u")), body);
}

TEST_F(FileDownloadParallelTest, RunsAtMostTheParallelCountAndStartsOneMorePerSuccess) {
  struct Case {
    int items, parallel, startedAtOnce;
  };
  for (const Case& c : {Case{3, 4, 3}, Case{5, 2, 2}}) {
    SCOPED_TRACE(c.items);
    successes_.clear();
    log_.Clear();
    // Slow bodies keep the downloads running long enough to watch them.
    FaultServer server(RandomBytes(4000), FaultServer::Mode::SlowBody, 1000, 0.02);
    std::vector<DownloadItem> items;
    for (int i = 0; i < c.items; ++i)
      items.push_back(Item(server.Url("/f" + std::to_string(i)),
                           "f" + std::to_string(c.parallel) + std::to_string(i), 4000));
    Make(items);
    parallel_->StartDownload(c.parallel);
    EXPECT_EQ(engine::WebClient::Get().maxConnectionsPerServer(), c.parallel);
    EXPECT_TRUE(log_.Contains("Files Download parallel Count:" + std::to_string(c.startedAtOnce)));
    EXPECT_EQ(parallel_->workingDownloader().size(), static_cast<std::size_t>(c.startedAtOnce));
    ASSERT_TRUE(testsupport::RunFramesUntil([&] {
      if (successes_.empty()) {
        auto done = parallel_->filesDownloaded().size();
        EXPECT_EQ(parallel_->workingDownloader().size(), std::min<std::size_t>(c.parallel, c.items - done));
        EXPECT_EQ(done + parallel_->filesDownloading().size() + parallel_->filesToDownload().size(),
                  static_cast<std::size_t>(c.items));
      }
      return !successes_.empty();
    }));
    EXPECT_EQ(successes_, std::vector<std::int32_t>{c.items * 4000}) << "one report, after the last download";
    EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(c.items));
  }
}

// However many run at once, the run's downloads hold no more than one budget of body bytes.
TEST_F(FileDownloadParallelTest, TheRunningDownloadsShareOneBufferBudget) {
  struct Case {
    int items, parallel, running;
  };
  for (const Case& c : {Case{1, 4, 1}, Case{4, 4, 4}, Case{5, 2, 2}}) {
    SCOPED_TRACE(c.items);
    FaultServer stalling(RandomBytes(1000), FaultServer::Mode::StallAfter, 10);
    std::vector<DownloadItem> items;
    for (int i = 0; i < c.items; ++i)
      items.push_back(Item(stalling.Url("/f" + std::to_string(i)),
                           "b" + std::to_string(c.items) + "_" + std::to_string(i), 1000));
    Make(items);
    parallel_->StartDownload(c.parallel);
    ASSERT_EQ(parallel_->workingDownloader().size(), static_cast<std::size_t>(c.running));
    for (const auto& [url, downloader] : parallel_->workingDownloader())
      EXPECT_EQ(downloader->bufferSize(), FileDownloadParallel::kBufferBudget / c.running) << url;
    parallel_.reset();
  }
}

TEST_F(FileDownloadParallelTest, ProgressForANonCanonicalAddressIsDropped) {
  Serve("a.bin", 2000);
  testsupport::Nginx nginx(served_.path());
  std::string url = "http://LocalHost:" + std::to_string(nginx.port()) + "/a.bin";
  Make({Item(url, "a.bin", 2000)});
  parallel_->StartDownload(4);
  ASSERT_TRUE(RunToEnd());
  std::string canonical = "http://localhost:" + std::to_string(nginx.port()) + "/a.bin";
  EXPECT_TRUE(log_.Contains("Don't contain url[" + canonical + "] in downloading list."));
  EXPECT_EQ(lastProgress_.first, -1);
  EXPECT_EQ(successes_.size(), 1u);
}

TEST_F(FileDownloadParallelTest, FirstFailureAbortsTheOthers) {
  testsupport::Nginx nginx(served_.path());
  FaultServer stalling(RandomBytes(100000), FaultServer::Mode::StallAfter, 100);
  Make({Item(stalling.Url("/a"), "a", 100000), Item(stalling.Url("/b"), "b", 100000),
        Item(nginx.Url("/missing"), "missing", 10)});
  parallel_->StartDownload(4);
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0].first, nginx.Url("/missing"));
  EXPECT_NE(failures_[0].second.find("Status Code: 404-Not Found"), std::string::npos);
  EXPECT_TRUE(parallel_->workingDownloader().empty());
  Frame();
  ASSERT_EQ(failures_.size(), 3u);
  for (int i : {1, 2}) EXPECT_EQ(failures_[i].second, "Request Aborted!");
  EXPECT_TRUE(successes_.empty());
}

TEST_F(FileDownloadParallelTest, CompleteFileFailsTheRunWithTheStatusText) {
  auto body = Serve("done.bin", 3000);
  testsupport::WriteFile(SavePath("done.bin"), body);
  testsupport::Nginx nginx(served_.path());
  Make({Item(nginx.Url("/done.bin"), "done.bin", 3000)});
  parallel_->StartDownload(4);
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_NE(failures_[0].second.find("Status Code: 416-Requested Range Not Satisfiable"), std::string::npos);
}

TEST_F(FileDownloadParallelTest, WholeAnswerToARangeKeepsTheTotalsRight) {
  std::string body = RandomBytes(20000);
  FaultServer server(body, FaultServer::Mode::FullBodyForRange);
  testsupport::WriteFile(SavePath("f"), std::string(1000, 'x'));
  Make({Item(server.Url("/f"), "f", 20000)});
  parallel_->StartDownload(4);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(successes_, std::vector<std::int32_t>{20000});
  EXPECT_EQ(lastProgress_, std::make_pair(20000, 20000));
  EXPECT_EQ(testsupport::ReadFile(SavePath("f")), body);
}

// The item's size holds the download: a longer staged file is fetched whole and counted whole.
TEST_F(FileDownloadParallelTest, AStagedFileLongerThanItsItemIsFetchedWhole) {
  auto body = Serve("f", 20000);
  testsupport::Nginx nginx(served_.path());
  testsupport::WriteFile(SavePath("f"), RandomBytes(60000, 3));
  Make({Item(nginx.Url("/f"), "f", 20000)});
  parallel_->StartDownload(4);
  EXPECT_EQ(parallel_->totalLength(), 20000);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(successes_, std::vector<std::int32_t>{20000});
  EXPECT_EQ(lastProgress_, std::make_pair(20000, 20000));
  EXPECT_EQ(testsupport::ReadFile(SavePath("f")), body);
}

TEST_F(FileDownloadParallelTest, AnEndlessAnswerFailsTheRunAtTheItemSize) {
  FaultServer endless(RandomBytes(64 * 1024), FaultServer::Mode::Endless);
  Make({Item(endless.Url("/f"), "f", 300000)});
  parallel_->StartDownload(4);
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0].second, "Received more than the expected 300000 bytes");
  EXPECT_FALSE(std::filesystem::exists(SavePath("f")));
}

TEST_F(FileDownloadParallelTest, StopAllReportsEveryRunningDownloadAsAborted) {
  FaultServer stalling(RandomBytes(100000), FaultServer::Mode::StallAfter, 100);
  Make({Item(stalling.Url("/a"), "a", 100000), Item(stalling.Url("/b"), "b", 100000)});
  parallel_->StartDownload(2);
  parallel_->StopAllDownloader();
  EXPECT_TRUE(parallel_->workingDownloader().empty());
  EXPECT_TRUE(failures_.empty());
  Frame();
  ASSERT_EQ(failures_.size(), 2u);
  EXPECT_EQ(failures_[0].second, "Request Aborted!");
  EXPECT_EQ(failures_[1].second, "Request Aborted!");
}

TEST_F(FileDownloadParallelTest, EmptyListStartsNothing) {
  Make({});
  parallel_->StartDownload(4);
  EXPECT_TRUE(log_.Contains("Files Download parallel Count:0"));
  Frames(3);
  EXPECT_TRUE(successes_.empty());
  EXPECT_TRUE(failures_.empty());
}

TEST_F(FileDownloadParallelTest, DestroyingTheRunInItsFailureReportIsSafe) {
  FaultServer stalling(RandomBytes(100000), FaultServer::Mode::StallAfter, 100);
  testsupport::Nginx nginx(served_.path());
  parallel_ = std::make_unique<FileDownloadParallel>(
      std::vector<DownloadItem>{Item(stalling.Url("/a"), "a", 100000), Item(nginx.Url("/missing"), "m", 1)},
      [](std::int32_t) {}, [this](const std::string&, const std::string&) { parallel_.reset(); }, nullptr);
  parallel_->StartDownload(2);
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return parallel_ == nullptr; }));
  Frames(2);
  EXPECT_TRUE(testsupport::RunFramesUntil([] { return engine::WebClient::Get().active() == 0; }));
}

}  // namespace
}  // namespace Runtime
