#include "download/FileDownloader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "download_fixture.h"
#include "engine/log.h"
#include "engine/web_client.h"
#include "support/fault_server.h"
#include "support/network_frames.h"
#include "support/nginx.h"
#include "support/small_fs.h"

namespace Runtime {
namespace {

using testsupport::FaultServer;

class FileDownloaderTest : public DownloadTest {
 protected:
  void Start(const std::string& url, const std::string& path) { Start(downloader_, url, path); }
  // With a downloader of the test's own, for a second download in one test.
  void Start(FileDownloader& downloader, const std::string& url, const std::string& path) {
    downloader.DownloadFileAsync(
        url, path,
        [this](const std::string& u, const std::string& p, const std::string& e) {
          finishes_.push_back({u, p, e});
        },
        [this](const std::string& u, std::int32_t d, std::int32_t l) {
          progress_.push_back({u, d, l});
        });
  }
  bool RunToEnd() {
    return testsupport::RunFramesUntil([&] { return !finishes_.empty(); });
  }

  struct Finish {
    std::string url, path, error;
  };
  struct Progress {
    std::string url;
    std::int32_t downloaded, length;
  };
  engine::LogCapture log_;
  FileDownloader downloader_;
  std::vector<Finish> finishes_;
  std::vector<Progress> progress_;
};

TEST_F(FileDownloaderTest, StreamsAWholeFileToDisk) {
  auto body = Serve("pack.zip", 3 * FileDownloader::FragmentSize + 123);
  testsupport::Nginx nginx(served_.path());
  auto url = nginx.Url("/pack.zip");
  Start(url, SavePath("pack.zip"));
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(finishes_.size(), 1u);
  EXPECT_EQ(finishes_[0].error, "");
  EXPECT_EQ(testsupport::ReadFile(SavePath("pack.zip")), body);
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(progress_.back().downloaded, static_cast<std::int32_t>(body.size()));
  EXPECT_EQ(progress_.back().length, static_cast<std::int32_t>(body.size()));
  EXPECT_TRUE(log_.Contains("StartDownload:" + url));
  EXPECT_TRUE(log_.Contains("OnDownloadSuccess -> url:" + url + ", path:" + SavePath("pack.zip")));
}

std::uintmax_t LengthOnDisk(const std::string& path) {
  std::error_code error;
  auto length = std::filesystem::file_size(path, error);
  return error ? 0 : length;
}

// The body reaches the file while no frame runs; the frames only report: the progress as it went,
// never past what is on disk, and the end after the last of it, once the file is whole.
TEST_F(FileDownloaderTest, TheFileIsWrittenBetweenFramesAndTheFramesReportInOrder) {
  const std::size_t sent = 5 * FileDownloader::FragmentSize + 77;
  auto body = RandomBytes(sent + 1000);
  FaultServer stalling(body, FaultServer::Mode::StallAfter, sent);
  Start(stalling.Url("/pack.zip"), SavePath("pack.zip"));
  ASSERT_TRUE(testsupport::WaitForNetworkUntil([&] { return LengthOnDisk(SavePath("pack.zip")) == sent; }));
  EXPECT_TRUE(progress_.empty()) << "nothing reaches the main thread between frames";
  Frame();
  ASSERT_EQ(progress_.size(), 1u);
  EXPECT_EQ(progress_[0].downloaded, static_cast<std::int32_t>(sent));
  EXPECT_TRUE(finishes_.empty());
  EXPECT_EQ(testsupport::ReadFile(SavePath("pack.zip")), body.substr(0, sent));

  auto whole = Serve("pack.zip", 3 * FileDownloader::FragmentSize + 5);
  testsupport::Nginx nginx(served_.path());
  FileDownloader fresh;
  progress_.clear();
  Start(fresh, nginx.Url("/pack.zip"), SavePath("fresh.zip"));
  ASSERT_TRUE(testsupport::RunFramesUntil([&] {
    for (const auto& p : progress_)
      EXPECT_LE(static_cast<std::uintmax_t>(p.downloaded), LengthOnDisk(SavePath("fresh.zip")));
    return !finishes_.empty();
  }));
  for (std::size_t i = 1; i < progress_.size(); ++i)
    EXPECT_LE(progress_[i - 1].downloaded, progress_[i].downloaded);
  EXPECT_EQ(progress_.back().downloaded, static_cast<std::int32_t>(whole.size()));
  EXPECT_EQ(finishes_[0].url, nginx.Url("/pack.zip")) << "the stalled download is still running";
  EXPECT_EQ(finishes_[0].error, "");
  EXPECT_EQ(testsupport::ReadFile(SavePath("fresh.zip")), whole);
}

// A stop while the body is being written leaves the file exactly as the last whole write made it: a
// prefix of the body, which the next download resumes after.
TEST_F(FileDownloaderTest, AStopMidBodyLeavesAPrefixThatTheNextDownloadResumes) {
  auto body = Serve("pack.zip", 4 * 1024 * 1024);
  testsupport::Nginx nginx(served_.path());
  FaultServer slow(body, FaultServer::Mode::SlowBody, 64 * 1024, 0.002);
  auto path = SavePath("pack.zip");
  Start(slow.Url("/pack.zip"), path);
  ASSERT_TRUE(testsupport::WaitForNetworkUntil([&] { return LengthOnDisk(path) >= 256 * 1024; }));
  downloader_.StopDownload();
  auto stopped = LengthOnDisk(path);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(finishes_[0].error, "Request Aborted!");
  ASSERT_EQ(LengthOnDisk(path), stopped) << "nothing is written after the stop";
  ASSERT_LT(stopped, body.size());
  EXPECT_TRUE(testsupport::ReadFile(path) == body.substr(0, stopped));

  FileDownloader next;
  Start(next, nginx.Url("/pack.zip"), path);
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return finishes_.size() == 2; }));
  EXPECT_EQ(finishes_[1].error, "");
  EXPECT_EQ(next.resumedLength(), static_cast<std::int32_t>(stopped));
  EXPECT_TRUE(testsupport::ReadFile(path) == body);
}

TEST_F(FileDownloaderTest, ResumesAfterTheBytesOnDisk) {
  auto body = Serve("pack.zip", 50000);
  testsupport::WriteFile(SavePath("pack.zip"), body.substr(0, 1000));
  testsupport::Nginx nginx(served_.path());
  auto url = nginx.Url("/pack.zip");
  Start(url, SavePath("pack.zip"));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(finishes_[0].error, "");
  EXPECT_EQ(testsupport::ReadFile(SavePath("pack.zip")), body);
  EXPECT_EQ(progress_.back().downloaded, 49000) << "the request's own bytes";
  EXPECT_EQ(downloader_.resumedLength(), 1000);
  EXPECT_TRUE(log_.Contains("Resume download url:" + url + ", downloaded len:1000"));
}

TEST_F(FileDownloaderTest, SendsTheRangeHeader) {
  FaultServer server("whole body", FaultServer::Mode::DropAfter, 0);
  testsupport::WriteFile(SavePath("f"), std::string(1000, 'x'));
  Start(server.Url("/f"), SavePath("f"));
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_NE(server.requests()[0].find("\r\nRange: bytes=1000-\r\n"), std::string::npos)
      << server.requests()[0];
}

TEST_F(FileDownloaderTest, WholeAnswerToARangeReplacesThePartialFile) {
  std::string body = RandomBytes(5000);
  FaultServer server(body, FaultServer::Mode::FullBodyForRange);
  testsupport::WriteFile(SavePath("f"), std::string(1000, 'x'));
  Start(server.Url("/f"), SavePath("f"));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(finishes_[0].error, "");
  EXPECT_EQ(testsupport::ReadFile(SavePath("f")), body);
  EXPECT_EQ(downloader_.resumedLength(), 0);
}

TEST_F(FileDownloaderTest, ServerErrorsFailWithStatusAndLeaveTheFileAlone) {
  testsupport::WriteFile(SavePath("missing.zip"), "partial");
  testsupport::Nginx nginx(served_.path());
  auto url = nginx.Url("/missing.zip");
  Start(url, SavePath("missing.zip"));
  ASSERT_TRUE(RunToEnd());
  const std::string prefix =
      "Request finished Successfully, but the server sent an error. Status Code: 404-Not Found Message: "
      "<html>";
  EXPECT_EQ(finishes_[0].error.rfind(prefix, 0), 0u) << finishes_[0].error;
  EXPECT_EQ(testsupport::ReadFile(SavePath("missing.zip")), "partial") << "the error page is not appended";
  auto errors = log_.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "OnDownloadFailed -> url:" + url + " \n err:" + finishes_[0].error +
                           " \n path:" + SavePath("missing.zip"));

  finishes_.clear();
  FileDownloader fresh;
  Start(fresh, nginx.Url("/other.zip"), SavePath("other.zip"));
  ASSERT_TRUE(RunToEnd());
  EXPECT_NE(finishes_[0].error.find("Status Code: 404-Not Found Message: <html>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(SavePath("other.zip")));
}

// A staged file the server has nothing after (as long as the file, or longer) fails with the
// status, and goes: the next download starts from zero instead of failing the same way for ever.
TEST_F(FileDownloaderTest, A416ToAResumeDiscardsTheStagedFile) {
  auto body = Serve("pack.zip", 2000);
  testsupport::Nginx nginx(served_.path());
  for (std::size_t staged : {std::size_t{2000}, std::size_t{60000}}) {
    SCOPED_TRACE(staged);
    finishes_.clear();
    testsupport::WriteFile(SavePath("pack.zip"), RandomBytes(staged, 3));
    FileDownloader first;
    Start(first, nginx.Url("/pack.zip"), SavePath("pack.zip"));
    ASSERT_TRUE(RunToEnd());
    EXPECT_NE(finishes_[0].error.find("Status Code: 416-Requested Range Not Satisfiable Message: <html>"),
              std::string::npos)
        << finishes_[0].error;
    EXPECT_FALSE(std::filesystem::exists(SavePath("pack.zip")));
    EXPECT_TRUE(log_.Contains("Discard staged file:" + SavePath("pack.zip") +
                              " (the server has nothing after its length)"));

    finishes_.clear();
    FileDownloader next;
    Start(next, nginx.Url("/pack.zip"), SavePath("pack.zip"));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(finishes_[0].error, "");
    EXPECT_EQ(testsupport::ReadFile(SavePath("pack.zip")), body);
  }
}

// With an expected size, a staged file longer than it is no part of the file: it is fetched whole.
TEST_F(FileDownloaderTest, AStagedFileLongerThanExpectedIsFetchedFromZero) {
  auto body = Serve("pack.zip", 2000);
  testsupport::Nginx nginx(served_.path());
  testsupport::WriteFile(SavePath("pack.zip"), RandomBytes(60000, 3));
  downloader_.setExpectedSize(2000);
  Start(nginx.Url("/pack.zip"), SavePath("pack.zip"));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(finishes_[0].error, "");
  EXPECT_EQ(testsupport::ReadFile(SavePath("pack.zip")), body);
  EXPECT_EQ(downloader_.resumedLength(), 0);
  EXPECT_FALSE(log_.Contains("Resume download url:"));
  EXPECT_TRUE(
      log_.Contains("Discard staged file:" + SavePath("pack.zip") + " (60000 bytes staged, 2000 expected)"));
}

// An answer longer than the expected size fails the download, and nothing of it is kept: neither
// an endless answer nor a whole answer to a range request (with the staged part).
TEST_F(FileDownloaderTest, AnAnswerLongerThanExpectedFailsAndKeepsNothing) {
  struct Case {
    const char* name;
    FaultServer::Mode mode;
    std::size_t staged;
  };
  for (const Case& c : {Case{"endless", FaultServer::Mode::Endless, 0},
                        Case{"whole-for-range", FaultServer::Mode::FullBodyForRange, 1000}}) {
    SCOPED_TRACE(c.name);
    finishes_.clear();
    FaultServer server(RandomBytes(FileDownloader::FragmentSize + 5000), c.mode);
    if (c.staged) testsupport::WriteFile(SavePath(c.name), std::string(c.staged, 's'));
    FileDownloader downloader;
    downloader.setExpectedSize(200000);
    Start(downloader, server.Url("/f"), SavePath(c.name));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(finishes_[0].error, "Received more than the expected 200000 bytes");
    EXPECT_FALSE(std::filesystem::exists(SavePath(c.name)));
    EXPECT_TRUE(testsupport::RunFramesUntil([] { return engine::WebClient::Get().active() == 0; }))
        << "the request is stopped";
  }
}

// A disk that fills up fails the download with the cause and frees what the file took, so that a
// pack which does not fit does not stay behind filling the disk.
TEST_F(FileDownloaderTest, AFullDiskFailsWithNoSpaceAndFreesTheFile) {
  auto body = Serve("pack.zip", 3 * 1024 * 1024);
  testsupport::Nginx nginx(served_.path());
  for (bool filledBefore : {false, true}) {
    SCOPED_TRACE(filledBefore);
    auto disk = testsupport::SmallFileSystem::Mount(1024 * 1024);
    if (!disk) GTEST_SKIP() << testsupport::SmallFileSystem::kSkipReason;
    auto path = (*disk / "pack.zip").string();
    if (filledBefore) {
      testsupport::WriteFile(path, body.substr(0, 1000));  // a partial pack, resumed
      disk->Fill();
    }
    finishes_.clear();
    log_.Clear();
    FileDownloader downloader;
    Start(downloader, nginx.Url("/pack.zip"), path);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(finishes_[0].error, "Exception:no space left on device: cannot write " + path);
    EXPECT_FALSE(std::filesystem::exists(path));
    auto errors = log_.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("err:Exception:no space left on device"), std::string::npos) << errors[0];
  }
}

TEST_F(FileDownloaderTest, StalledDownloadTimesOutOnTheEngineClock) {
  FaultServer server(RandomBytes(100000), FaultServer::Mode::StallAfter, 1000);
  Start(server.Url("/f"), SavePath("f"));
  ASSERT_TRUE(
      testsupport::RunFramesUntil([&] { return !progress_.empty() && progress_.back().downloaded == 1000; }));
  Frame(29);
  EXPECT_TRUE(finishes_.empty());
  Frame(1);
  ASSERT_EQ(finishes_.size(), 1u);
  EXPECT_EQ(finishes_[0].error, "Processing the request Timed Out!");
}

TEST_F(FileDownloaderTest, DroppedConnectionFailsWithTheTransportError) {
  FaultServer server(RandomBytes(100000), FaultServer::Mode::DropAfter, 1000);
  Start(server.Url("/f"), SavePath("f"));
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(finishes_[0].error.rfind("Request Finished with Error! transfer closed with", 0), 0u)
      << finishes_[0].error;
  EXPECT_NE(finishes_[0].error.find("\ncurl error 18"), std::string::npos) << finishes_[0].error;
}

TEST_F(FileDownloaderTest, StopReportsTheAbortOnALaterFrame) {
  FaultServer server(RandomBytes(100000), FaultServer::Mode::StallAfter, 1000);
  auto url = server.Url("/f");
  Start(url, SavePath("f"));
  downloader_.StopDownload();
  EXPECT_TRUE(finishes_.empty()) << "never inside the call";
  EXPECT_TRUE(log_.Contains("StopDownload:" + url));
  Frame();
  ASSERT_EQ(finishes_.size(), 1u);
  EXPECT_EQ(finishes_[0].error, "Request Aborted!");
}

TEST_F(FileDownloaderTest, AddressThatIsNotAbsoluteThrows) {
  EXPECT_THROW(Start("Packs/pack.zip", SavePath("f")), std::invalid_argument);
}

}  // namespace
}  // namespace Runtime
