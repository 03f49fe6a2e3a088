#include "download/FileDownloader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "download_fixture.h"
#include "engine/log.h"
#include "support/fault_server.h"
#include "support/network_frames.h"
#include "support/nginx.h"

namespace Runtime {
namespace {

using testsupport::FaultServer;

class FileDownloaderTest : public DownloadTest {
 protected:
  void Start(const std::string& url, const std::string& path) {
    downloader_.DownloadFileAsync(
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
  auto body = Serve("pack.zip", 2000);
  testsupport::WriteFile(SavePath("pack.zip"), body);
  testsupport::Nginx nginx(served_.path());
  Start(nginx.Url("/pack.zip"), SavePath("pack.zip"));
  ASSERT_TRUE(RunToEnd());
  const std::string prefix =
      "Request finished Successfully, but the server sent an error. Status Code: 416-Requested Range Not "
      "Satisfiable Message: <html>";
  EXPECT_EQ(finishes_[0].error.rfind(prefix, 0), 0u) << finishes_[0].error;
  EXPECT_EQ(testsupport::ReadFile(SavePath("pack.zip")), body) << "the error page is not appended";
  auto errors = log_.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "OnDownloadFailed -> url:" + nginx.Url("/pack.zip") + " \n err:" + finishes_[0].error +
                           " \n path:" + SavePath("pack.zip"));

  finishes_.clear();
  FileDownloader missing;
  missing.DownloadFileAsync(nginx.Url("/missing.zip"), SavePath("missing.zip"),
                            [&](auto&, auto&, const std::string& e) {
                              finishes_.push_back({"", "", e});
                            },
                            {});
  ASSERT_TRUE(RunToEnd());
  EXPECT_NE(finishes_[0].error.find("Status Code: 404-Not Found Message: <html>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(SavePath("missing.zip")));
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
