/*
 * Runs the download branch over real HTTP. A name the installed predicate calls changed is fetched
 * from a local nginx, stored in the persistent root, counted by NetSpeed and then made into a
 * bundle; other names are read locally. Tests place files with Serve, start a load and run frames
 * until it completes. The predicate and the upgrade address are shared by the process, so the
 * fixture sets both before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bundle_fixture.h"
#include "download/NetSpeed.h"
#include "resources/ChangedAssets.h"
#include "resources/ResBytesLoader.h"
#include "support/network_frames.h"
#include "support/nginx.h"
#include "support/ports.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;

// The download branch against nginx serving the update server's folder over loopback.
class BytesDownloadTest : public testbundles::BundleTest {
 protected:
  BytesDownloadTest() {
    // The prefix alone decides: changed_gone.unity3d is fetched, same.unity3d is not.
    ChangedAssets::Install([](const std::string& name) { return name.rfind("changed", 0) == 0; });
    UpdatesOn(true, nginx_.Url("/cdn"));
    NetSpeed::Instance().Speed();  // counts from zero
  }
  // Clears the predicate, which would otherwise stay installed for later tests in the process.
  ~BytesDownloadTest() override { ChangedAssets::Install({}); }

  // A file on the server, as the upgrade flow's folder for the platform has it.
  void Serve(const std::string& name, const std::string& bytes) {
    // The configured address ends at /cdn, so the loader itself has to add Packs/Upgrade/Android
    // and the name to reach this file.
    testsupport::WriteFile(served_.path() / "cdn/Packs/Upgrade/Android" / name, bytes);
  }
  static bool Done(const ResLoader& loader) {
    return testsupport::RunFramesUntil([&] { return loader.IsCompleted(); });
  }
  // What the persistent root holds besides the engine's own folder.
  std::vector<std::string> Stored() const {
    // Directory order is unspecified, so callers compare against no name or a single one.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(persistent_))
      if (entry.path().filename() != ".engine") names.push_back(entry.path().filename().string());
    return names;
  }

  // The folder must be declared before the server: nginx_ is built from its path and is destroyed
  // first, while the folder still exists.
  testsupport::TempDir served_;
  testsupport::Nginx nginx_{served_.path()};
};

TEST_F(BytesDownloadTest, AChangedBundleIsFetchedStoredWholeAndCounted) {
  // Large enough to arrive over several frames; text that does not compress away.
  std::string text;
  // The unsigned product wraps at 32 bits, giving scattered digits: 0, 2654435761, then 1013904226
  // for i = 2.
  for (int i = 0; text.size() < 600 * 1024; ++i) text += std::to_string(i * 2654435761u) + ",";
  auto bytes = BundleBytes("changed.unity3d", text);
  Serve("changed.unity3d", bytes);
  testsupport::WriteFile(persistent_ / "changed.unity3d", "an older copy, longer than nothing");
  auto loader = AssetBundleLoader::Load("changed.unity3d");
  ASSERT_TRUE(Done(*loader));
  ASSERT_TRUE(loader->IsSuccess()) << loader->Error().value_or("");
  EXPECT_EQ(Greeting(*loader), text);
  EXPECT_EQ(testsupport::ReadFile(persistent_ / "changed.unity3d"), bytes) << "replaced whole";
  EXPECT_EQ(Stored(), std::vector<std::string>{"changed.unity3d"}) << "no temporary file is left";
  // The count equals the file's size, so response headers are not part of it.
  EXPECT_EQ(NetSpeed::Instance().downloadedDataSize(), bytes.size());
}

TEST_F(BytesDownloadTest, AnUnchangedBundleIsReadLocally) {
  Serve("same.unity3d", BundleBytes("same.unity3d", "server"));
  // The two copies differ in text, so reading the server's one by mistake would show.
  Ship("same.unity3d", "shipped");
  auto loader = AssetBundleLoader::Load("same.unity3d");
  ASSERT_TRUE(Done(*loader));
  EXPECT_EQ(Greeting(*loader), "shipped");
  EXPECT_EQ(NetSpeed::Instance().downloadedDataSize(), 0u);
}

TEST_F(BytesDownloadTest, FailedFetchesSayWhyAndStoreNothing) {
  Serve("changed_empty.unity3d", "");
  // A port with no listener makes the connection itself fail, as opposed to an answer with an
  // error status.
  int closedPort = testsupport::FreePort();
  struct Case {
    const char* name;
    std::string upgradeUrl;            // empty: the server's
    std::optional<std::string> error;  // a part of it
  };
  const Case cases[] = {
      {"changed_gone.unity3d", "", "HTTP/1.1 404 Not Found Code: 404"},
      {"changed_empty.unity3d", "", std::nullopt},  // a whole answer with no byte
      {"changed_refused.unity3d", "http://127.0.0.1:" + std::to_string(closedPort), "Couldn't connect"},
  };
  for (const auto& c : cases) {
    AssetBundleManager::Reset();
    UpdatesOn(true, c.upgradeUrl.empty() ? nginx_.Url("/cdn") : c.upgradeUrl);
    auto bytes = ResBytesLoader::Load(c.name, {}, LoaderMode::Async, true);
    ASSERT_TRUE(Done(*bytes)) << c.name;
    EXPECT_FALSE(bytes->IsSuccess()) << c.name;
    ASSERT_EQ(bytes->Error().has_value(), c.error.has_value()) << c.name;
    if (c.error) {
      EXPECT_NE(bytes->Error()->find(*c.error), std::string::npos) << c.name << ": " << *bytes->Error();
    }
    // The finished bytes loader is still held under this name, so the bundle loader shares it and
    // its error.
    auto bundle = AssetBundleLoader::Load(c.name);
    ASSERT_TRUE(Done(*bundle)) << c.name;
    EXPECT_EQ(bundle->Error(), bytes->Error()) << "the bundle passes its bytes' failure on";
  }
  EXPECT_TRUE(Stored().empty());
}

TEST_F(BytesDownloadTest, WithoutAnUpgradeAddressTheFetchFailsWithAText) {
  // Called without an address, this replaces the one the constructor set. Only the presence of a
  // text is checked, not its wording.
  UpdatesOn(true);
  auto bytes = ResBytesLoader::Load("changed.unity3d", {}, LoaderMode::Async, true);
  ASSERT_TRUE(Done(*bytes));
  EXPECT_FALSE(bytes->IsSuccess());
  EXPECT_FALSE(bytes->Error().value_or("").empty());
}

}  // namespace
}  // namespace Runtime
