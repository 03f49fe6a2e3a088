#include "upgrade/VersionManager.h"

#include <gtest/gtest.h>

#include "engine/web_transfer.h"
#include "support/fault_server.h"
#include "support/network_frames.h"
#include "support/nginx.h"
#include "support/ports.h"
#include "upgrade/version_fixture.h"

namespace Runtime {
namespace {

using engine::LogLevel;
using testsupport::WriteFile;

class VersionFetchTest : public testsupport::VersionTest {
 protected:
  VersionFetchTest() { BuiltIn(Manifest("1.0.3")); }

  void Check(const std::string& url) {
    auto handle = host_->StartCoroutine(VersionManager::CheckVersion(url));
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return handle.IsDone(); }));
  }
  void Serve(const std::string& body) { WriteFile(root_ / "Android" / "version.json", body); }
  std::string Url() { return nginx_.Url("/Android/version.json"); }

  testsupport::TempDir root_;
  testsupport::Nginx nginx_{root_.path()};
};

TEST_F(VersionFetchTest, FetchesTheManifestOnceAndComparesIt) {
  auto body = Manifest("1.0.7", R"([{"name": "1.0.3_1.0.7.zip", "crc": 9, "size": 4}])");
  Serve(body);
  Check(Url());
  EXPECT_FALSE(VersionManager::HasError());
  EXPECT_TRUE(VersionManager::HasNewResVersion());
  EXPECT_EQ(VersionManager::remoteVersionInfoJsonStr, body);
  EXPECT_EQ(VersionManager::GetUpgradePackInfo(), (AssetObj{"1.0.3_1.0.7.zip", 9, 4}));
  auto info = log_.Texts(LogLevel::Info);
  ASSERT_EQ(info.size(), 4u);
  EXPECT_EQ(info[0], "get remote version info, url:" + Url());
  EXPECT_EQ(info[1], "remoteVersionInfo:" + body);
  EXPECT_EQ(info[3], "CheckVersion resVer, remote:1.0.7, local:1.0.3");
  Serve(Manifest("1.0.9"));
  Check(Url());
  EXPECT_EQ(VersionManager::remoteVersionInfo()->resVer, "1.0.7")
      << "a known manifest text is not fetched again";
}

TEST_F(VersionFetchTest, AFailedFetchSetsTheErrorAndTheNextRequestClearsIt) {
  Check(Url());
  EXPECT_TRUE(VersionManager::HasError());
  EXPECT_TRUE(log_.Contains("CheckVersion HTTP/1.1 404 Not Found Code: 404"));
  EXPECT_EQ(VersionManager::remoteVersionInfo(), nullptr);
  Serve(Manifest("1.0.3"));
  Check(Url());
  EXPECT_FALSE(VersionManager::HasError());
  EXPECT_FALSE(VersionManager::HasNewResVersion());
}

TEST_F(VersionFetchTest, AnUnreachableServerIsAFailedFetch) {
  Check("http://127.0.0.1:" + std::to_string(testsupport::FreePort()) + "/Android/version.json");
  EXPECT_TRUE(VersionManager::HasError());
  auto info = log_.Texts(LogLevel::Info);
  ASSERT_EQ(info.size(), 2u);
  EXPECT_TRUE(info[1].ends_with(" Code: 0")) << info[1];
}

TEST_F(VersionFetchTest, ABrokenManifestFailsAndIsFetchedAgainOnTheNextCheck) {
  Serve("<html><body>502 Bad Gateway</body></html>");
  Check(Url());
  EXPECT_TRUE(VersionManager::HasError());
  EXPECT_FALSE(log_.Texts(LogLevel::Error).empty());
  Serve(Manifest("1.0.8"));
  Check(Url());
  EXPECT_FALSE(VersionManager::HasError());
  EXPECT_TRUE(VersionManager::HasNewResVersion());
  EXPECT_EQ(VersionManager::remoteVersionInfo()->resVer, "1.0.8");
}

// No time-out of its own, but 15 seconds of the engine's time without data fail the fetch.
TEST_F(VersionFetchTest, AManifestThatStopsMidBodyFailsAfterFifteenSecondsWithoutData) {
  testsupport::FaultServer server(Manifest("1.0.7"), testsupport::FaultServer::Mode::StallAfter, 10);
  auto handle = host_->StartCoroutine(VersionManager::CheckVersion(server.Url("/Android/version.json")));
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return server.requests().size() == 1; }));
  testsupport::RunFramesUntil([] { return false; }, 0.2);  // the first bytes come in
  Frame(14.5);
  EXPECT_FALSE(handle.IsDone());
  Frame(0.5);
  ASSERT_TRUE(testsupport::RunFramesUntil([&] { return handle.IsDone(); }));
  EXPECT_TRUE(VersionManager::HasError());
  EXPECT_TRUE(log_.Contains("CheckVersion no data received for 15 seconds Code: 200"));
  EXPECT_EQ(VersionManager::remoteVersionInfo(), nullptr);
}

TEST_F(VersionFetchTest, AnEndlessManifestIsAFailedFetch) {
  testsupport::FaultServer server(std::string(256 * 1024, ' '), testsupport::FaultServer::Mode::Endless);
  Check(server.Url("/Android/version.json"));
  EXPECT_TRUE(VersionManager::HasError());
  EXPECT_TRUE(log_.Contains("CheckVersion response body exceeds " +
                            std::to_string(engine::kDefaultMaxBodyBytes) + " bytes Code: 200"));
  EXPECT_TRUE(VersionManager::remoteVersionInfoJsonStr.empty());
}

}  // namespace
}  // namespace Runtime
