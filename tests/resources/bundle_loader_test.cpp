/*
 * Follows a bundle request from file to loaded engine bundle, or to a reported failure. Load gives
 * out a pooled AssetBundleLoader, which takes its bytes from a pooled ResBytesLoader and, once a
 * manifest is preloaded, also holds the loaders of its dependencies. Bytes arrive asynchronously,
 * so the tests run the engine through Completes or SettleUntil before they read a result. Release
 * only gives up a reference; the forced GC of the pool then disposes what has reached zero. Pool,
 * manifest and list of loaded bundles are shared by the whole process, which is why repeated
 * rounds begin with AssetBundleManager::Reset.
 */
#include "resources/AssetBundleLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bundle_fixture.h"
#include "engine/log.h"
#include "resources/ResBytesLoader.h"
#include "resources/ResLoaderPool.h"

namespace Runtime {
namespace {

class AssetBundleLoaderTest : public testbundles::BundleTest {};

TEST_F(AssetBundleLoaderTest, TwoRequestsShareOneLoaderOneBytesLoaderAndOneBundle) {
  Ship("login_res.unity3d");
  auto first = AssetBundleLoader::Load("login_res.unity3d");
  auto second = AssetBundleLoader::Load("login_res.unity3d");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->RefCount(), 2);
  // Two bundle requests count 2 on the bundle loader but only 1 here: the second request found the
  // existing bundle loader, so no second claim on the bytes was made.
  EXPECT_EQ(ResLoaderPool::Instance().Find<ResBytesLoader>("login_res.unity3d")->RefCount(), 1);
  ASSERT_TRUE(Completes(*first));
  EXPECT_TRUE(first->IsSuccess());
  EXPECT_EQ(Greeting(*first), "hello");
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
}

TEST_F(AssetBundleLoaderTest, TheDownloadedCopyIsReadWhileUpdatesAreOn) {
  Ship("login_res.unity3d", "shipped");
  // Both roots hold the same name with different greetings, so the text read back tells which copy
  // was used.
  testsupport::WriteFile(persistent_ / "login_res.unity3d", BundleBytes("login_res.unity3d", "downloaded"));
  for (bool on : {true, false}) {
    AssetBundleManager::Reset();
    UpdatesOn(on);
    auto loader = AssetBundleLoader::Load("login_res.unity3d");
    ASSERT_TRUE(Completes(*loader));
    EXPECT_EQ(Greeting(*loader), on ? "downloaded" : "shipped");
    // The loader must be gone before the next round, or the pool would answer the same name with
    // the copy already read.
    loader->Release(false);
    ResLoaderPool::Instance().GC(true);
  }
}

TEST_F(AssetBundleLoaderTest, CallbacksHearTheBundleOrNull) {
  Ship("a.unity3d");
  std::vector<std::string> heard;
  auto record = [&](bool isSuccess, const ResultObject& result) {
    auto* bundle = result.As<engine::AssetBundle>();
    heard.push_back((isSuccess ? "ok " : "failed ") + (bundle ? bundle->name() : std::string("null")));
  };
  auto good = AssetBundleLoader::Load("a.unity3d", record);
  auto missing = AssetBundleLoader::Load("missing.unity3d", record);
  ASSERT_TRUE(Completes(*good) && Completes(*missing));
  // The missing bundle is requested second but heard first. The order is part of the expectation,
  // so a change in the number of frames either path takes shows up here.
  EXPECT_EQ(heard, (std::vector<std::string>{"failed null", "ok a.unity3d"}));
  EXPECT_EQ(missing->Error(), std::nullopt) << "a local read that fails has no text";
}

TEST_F(AssetBundleLoaderTest, FilesThatAreNoWholeBundleFailCleanly) {
  auto whole = BundleBytes("bad.unity3d");
  std::string damaged = whole;
  // XOR with a nonzero value always changes the byte and keeps the length, so the size alone
  // cannot give the damage away.
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
  struct Case {
    const char* what;
    std::string bytes;
    bool hasText;  // the bytes loader succeeded, so the bundle's making says why it failed
  };
  // Only the empty file fails while its bytes are loaded, which leaves no text. The other three
  // deliver their bytes and fail when the bundle is made from them.
  const Case cases[] = {
      {"empty", "", false},
      {"truncated", whole.substr(0, whole.size() / 2), true},
      {"damaged", damaged, true},
      {"not a zip", "plain text, not an archive", true},
  };
  for (const auto& c : cases) {
    for (auto mode : {LoaderMode::Async, LoaderMode::Sync}) {
      AssetBundleManager::Reset();
      testsupport::WriteFile(shipped_ / "bad.unity3d", c.bytes);
      engine::LogCapture log;
      auto loader = AssetBundleLoader::Load("bad.unity3d", {}, mode);
      ASSERT_TRUE(Completes(*loader)) << c.what;
      EXPECT_FALSE(loader->IsSuccess()) << c.what;
      EXPECT_FALSE(loader->LoadedAssetBundle()) << c.what;
      EXPECT_EQ(loader->Error().has_value(), c.hasText) << c.what;
      EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty()) << c.what;
    }
  }
}

TEST_F(AssetBundleLoaderTest, ABundleWaitsForBothDependenciesAndReleasesThemWhenDisposed) {
  ShipWithManifest({{"hall.unity3d", {"common.unity3d", "fonts.unity3d"}}});
  auto hall = AssetBundleLoader::Load("hall.unity3d");
  ASSERT_TRUE(Completes(*hall));
  ASSERT_TRUE(hall->IsSuccess());
  ASSERT_EQ(hall->depLoaders().size(), 2u);
  for (const auto& dependency : hall->depLoaders()) {
    EXPECT_TRUE(dependency->IsSuccess()) << dependency->Url();
    // Each dependency is held by hall alone, so disposing hall takes its count from 1 to 0.
    EXPECT_EQ(dependency->RefCount(), 1) << dependency->Url();
  }
  // The handle is taken while hall still holds the dependency. It turns false when the engine
  // bundle is unloaded, which is how the disposal is observed below.
  auto common = hall->depLoaders()[0]->LoadedAssetBundle();
  hall->Release(false);
  ResLoaderPool::Instance().GC(true);
  EXPECT_FALSE(common) << "the dependency was disposed in the same pass";
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u) << "only the manifest stays";
}

TEST_F(AssetBundleLoaderTest, AChainOfThreeIsDisposedInOneForcedPass) {
  ShipWithManifest({{"top.unity3d", {"middle.unity3d"}}, {"middle.unity3d", {"bottom.unity3d"}}});
  auto top = AssetBundleLoader::Load("top.unity3d");
  ASSERT_TRUE(Completes(*top));
  ASSERT_TRUE(top->IsSuccess());
  auto& pool = ResLoaderPool::Instance();
  auto bottom = pool.Find<AssetBundleLoader>("bottom.unity3d");
  // The manifest lists only middle under top, yet top holds bottom as well: a loader holds its
  // indirect dependencies too.
  EXPECT_EQ(bottom->RefCount(), 2) << "held by top and by middle";
  top->Release(false);
  // Disposing top takes middle from 1 to 0 and bottom from 2 to 1; disposing middle then takes
  // bottom to 0. One pass is enough only because it goes on with loaders that become unused while
  // it runs.
  pool.GC(true);
  for (const char* name : {"top.unity3d", "middle.unity3d", "bottom.unity3d"})
    EXPECT_EQ(pool.Find<AssetBundleLoader>(name), nullptr) << name;
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
}

TEST_F(AssetBundleLoaderTest, AFailingDependencyFailsTheBundleThatWaitsForIt) {
  ShipWithManifest({{"hall.unity3d", {"common.unity3d"}}});
  // ShipWithManifest ships the dependencies too, so the bad copy has to be written after it and
  // before the first load.
  testsupport::WriteFile(shipped_ / "common.unity3d", "damaged");
  auto hall = AssetBundleLoader::Load("hall.unity3d");
  ASSERT_TRUE(Completes(*hall));
  EXPECT_FALSE(hall->IsSuccess());
  ASSERT_TRUE(hall->Error().has_value());
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the text free.
  EXPECT_EQ(hall->Error()->rfind("dependency common.unity3d failed", 0), 0u) << *hall->Error();
  EXPECT_FALSE(hall->LoadedAssetBundle());
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u) << "hall is not left loaded";
}

TEST_F(AssetBundleLoaderTest, BundlesLoadedBeforeTheManifestHaveNoDependencies) {
  Ship("hall.unity3d");
  // The other bundle is present but no manifest has been preloaded, so nothing links the two.
  Ship("common.unity3d");
  auto early = AssetBundleLoader::Load("hall.unity3d");
  ASSERT_TRUE(Completes(*early));
  EXPECT_TRUE(early->depLoaders().empty());
}

TEST_F(AssetBundleLoaderTest, TheManifestPreloadsOnceAndAMissingOneIsLogged) {
  {
    // The inner scope ends this log capture and host before the second half starts with a manifest
    // in place.
    engine::LogCapture log;
    engine::RoutineHost host;
    auto handle = host.StartCoroutine(AssetBundleLoader::PreloadManifest());
    ASSERT_TRUE(SettleUntil([&] { return handle.IsDone(); }));
    EXPECT_FALSE(AssetBundleLoader::assetBundleManifest());
    EXPECT_TRUE(log.Contains("PreloadManifest: cannot load Android.unity3d"));
  }
  AssetBundleManager::Reset();
  ShipWithManifest({{"a.unity3d", {}}});
  EXPECT_EQ(AssetBundleLoader::mainAssetBundle()->name(), "Android.unity3d");
  EXPECT_EQ(ResLoaderPool::Instance().Find<AssetBundleLoader>("Android.unity3d")->RefCount(), 1)
      << "kept for the run";
}

TEST_F(AssetBundleLoaderTest, AManifestLoaderWhoseBundleWasUnloadedIsLoggedNotRead) {
  ShipWithManifest({{"a.unity3d", {}}});
  // This request shares the loader that the preload left in the pool, so the unload below hits the
  // very bundle the next preload will find.
  auto kept = AssetBundleLoader::Load("Android.unity3d");
  ASSERT_TRUE(Completes(*kept));
  ASSERT_TRUE(kept->IsSuccess());
  // The bundle is destroyed behind its loader, which still counts as loaded. The preload therefore
  // has to check the bundle itself and not just the loader's success.
  kept->LoadedAssetBundle()->Unload(true);
  AssetBundleLoader::Reset();  // the manifest is asked for again; the pool keeps its loader
  engine::LogCapture log;
  engine::RoutineHost host;
  auto handle = host.StartCoroutine(AssetBundleLoader::PreloadManifest());
  ASSERT_TRUE(SettleUntil([&] { return handle.IsDone(); }));
  EXPECT_FALSE(AssetBundleLoader::assetBundleManifest());
  EXPECT_TRUE(log.Contains("PreloadManifest: Android.unity3d was unloaded"));
}

TEST_F(AssetBundleLoaderTest, AManifestWithACycleIsRefusedAndBundlesStillLoad) {
  // With a needing b and b needing a, each would wait for the other, so the whole manifest is
  // turned down when it is read.
  testsupport::WriteFile(shipped_ / "Android.unity3d",
                         ManifestBytes({{"a.unity3d", {"b.unity3d"}}, {"b.unity3d", {"a.unity3d"}}}));
  Ship("a.unity3d");
  engine::LogCapture log;
  engine::RoutineHost host;
  auto handle = host.StartCoroutine(AssetBundleLoader::PreloadManifest());
  ASSERT_TRUE(SettleUntil([&] { return handle.IsDone(); }));
  EXPECT_FALSE(AssetBundleLoader::assetBundleManifest());
  EXPECT_TRUE(log.Contains("dependency cycle"));
  EXPECT_TRUE(log.Contains("PreloadManifest: Android.unity3d holds no AssetBundleManifest"));
  // Only a was shipped. Its success shows that the refused manifest adds no dependency, since a
  // missing b would have failed it.
  auto a = AssetBundleLoader::Load("a.unity3d");
  ASSERT_TRUE(Completes(*a));
  EXPECT_TRUE(a->IsSuccess());
}

TEST_F(AssetBundleLoaderTest, ABundleCollectedWhileLoadingLeavesNothingLoaded) {
  Ship("slow.unity3d");
  auto loader = AssetBundleLoader::Load("slow.unity3d");
  loader->Release(false);
  // No frame has run since the request, so the loader is disposed in the middle of its load. It
  // still completes, as a failure, and must not leave a bundle behind under its name.
  ResLoaderPool::Instance().GC(true);
  ASSERT_TRUE(Completes(*loader));
  EXPECT_FALSE(loader->IsSuccess());
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  auto again = AssetBundleLoader::Load("slow.unity3d");
  ASSERT_TRUE(Completes(*again));
  EXPECT_TRUE(again->IsSuccess()) << "the name is free for the next load";
}

TEST_F(AssetBundleLoaderTest, ASyncLoadEndsAtOnceOnlyWhenItsBytesAreCachedAndComplete) {
  Ship("s.unity3d");
  auto first = AssetBundleLoader::Load("s.unity3d", {}, LoaderMode::Sync);
  EXPECT_FALSE(first->IsCompleted()) << "bytes are always read asynchronously";
  ASSERT_TRUE(Completes(*first));
  EXPECT_TRUE(first->IsSuccess());

  Ship("t.unity3d");
  auto bytes = ResBytesLoader::Load("t.unity3d", {}, LoaderMode::Async, false);
  ASSERT_TRUE(Completes(*bytes));
  // The bytes loader is complete and still held, so the synchronous request finds its bytes in the
  // pool and can finish inside Load. In the first half nothing was cached and frames were needed.
  auto second = AssetBundleLoader::Load("t.unity3d", {}, LoaderMode::Sync);
  EXPECT_TRUE(second->IsCompleted()) << "made inside the call from the cached bytes";
  EXPECT_EQ(Greeting(*second), "hello");
}

TEST_F(AssetBundleLoaderTest, AnEmptyFileFailsTheBytesLoad) {
  testsupport::WriteFile(shipped_ / "empty.bin", "");
  auto bytes = ResBytesLoader::Load("empty.bin", {}, LoaderMode::Async, false);
  ASSERT_TRUE(Completes(*bytes));
  EXPECT_FALSE(bytes->IsSuccess());
  // A file of zero length counts as a failed read without a text, which is the outcome the bundle
  // loader passes on for its own empty case.
  EXPECT_FALSE(bytes->Error().has_value());
}

TEST_F(AssetBundleLoaderTest, LoadSyncReadsTheChosenCopyOrLogsAMissingFile) {
  testsupport::WriteFile(shipped_ / "x.bin", "xyz");
  EXPECT_EQ(ToText(*ResBytesLoader::LoadSync("x.bin")), "xyz");
  engine::LogCapture log;
  EXPECT_FALSE(ResBytesLoader::LoadSync("none.bin").has_value());
  // The whole list is compared, so a second error or a changed wording fails the test.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"AssetBundleLoader::LoadSync not found file. none.bin"});
}

}  // namespace
}  // namespace Runtime
