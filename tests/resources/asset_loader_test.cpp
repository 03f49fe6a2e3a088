/*
 * Tests loading single assets out of bundles: inside the call, polled, and through a plain call
 * that gives null until its bundle is there. Each test writes a bundle, asks for an asset and
 * checks what came of it. Reference counts are watched as well, because an asset loader has to
 * give back its hold on the bundle when it ends.
 */
#include "resources/ResAssetLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "bundle_fixture.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResLoaderPool.h"

namespace Runtime {
namespace {

class ResAssetLoaderTest : public testbundles::BundleTest {
 protected:
  // Null and an asset of another type both come out as "absent".
  static std::string Text(const engine::Ref<engine::Asset>& asset) {
    auto* text = dynamic_cast<engine::TextAsset*>(asset.get());
    return text ? text->text() : "absent";
  }
};

TEST_F(ResAssetLoaderTest, ASyncLoadFromALoadedBundleEndsInsideTheCall) {
  Ship("common_prefabs.unity3d", "fx");
  // The bundle is loaded first, since the sync load can end inside the call only if it has nothing
  // to wait for. The reference taken here is the one still counted at the end.
  auto bundle = AssetBundleManager::LoadAssetBundle("common_prefabs.unity3d");
  ASSERT_TRUE(Completes(*bundle));
  auto loader =
      ResAssetLoader::Load("greeting.txt", {}, "common_prefabs.unity3d", TextType(), LoaderMode::Sync);
  EXPECT_TRUE(loader->IsCompleted());
  EXPECT_TRUE(loader->IsSuccess());
  EXPECT_EQ(Text(loader->Asset()), "fx");
  EXPECT_TRUE(loader->IsReadyDispose()) << "it gave its own reference back";
  EXPECT_EQ(bundle->RefCount(), 1) << "and the bundle's";
}

TEST_F(ResAssetLoaderTest, LoadAssetGivesNullUntilTheBundleItStartedHasLoaded) {
  Ship("common_prefabs.unity3d", "fx");
  EXPECT_FALSE(AssetBundleManager::LoadAsset("common_prefabs.unity3d", "greeting.txt", TextType()));
  auto bundle = ResLoaderPool::Instance().Find<AssetBundleLoader>("common_prefabs.unity3d");
  ASSERT_NE(bundle, nullptr) << "the call started the bundle's load";
  EXPECT_TRUE(SettleUntil([&] { return bundle->IsReadyDispose(); }))
      << "the asset loader, once it ended, gave back the bundle's reference";
  EXPECT_TRUE(bundle->IsSuccess());
  EXPECT_EQ(Text(AssetBundleManager::LoadAsset("common_prefabs.unity3d", "greeting.txt", TextType())), "fx")
      << "the bundle waits in the pool until the next collection";
}

TEST_F(ResAssetLoaderTest, AnAsyncLoadIsPolledAndHoldsNothingAfterwards) {
  Ship("a.unity3d", "async");
  auto bundle = AssetBundleManager::LoadAssetBundle("a.unity3d");
  auto loader = AssetBundleManager::LoadAssetAsync("a.unity3d", "greeting.txt", TextType());
  EXPECT_FALSE(loader->IsCompleted());
  ASSERT_TRUE(Completes(*loader));
  EXPECT_TRUE(loader->IsSuccess());
  EXPECT_EQ(Text(loader->Asset()), "async");
  EXPECT_EQ(bundle->RefCount(), 1);
  // The last reference goes here, and the forced collection then unloads the bundle and its assets
  // with it.
  AssetBundleManager::UnloadAssetBundle(bundle);
  ResLoaderPool::Instance().GC(true);
  EXPECT_FALSE(loader->Asset()) << "unloading the bundle destroyed what was taken from it";
}

TEST_F(ResAssetLoaderTest, AFailedBundleFailsItsAssetsAndAMissingAssetIsNull) {
  Ship("a.unity3d");
  struct Case {
    const char* bundle;
    const char* asset;
    bool success;
  };
  // Success speaks for the bundle: asking a good bundle for an asset it does not hold still
  // succeeds, with null, so a caller has to look at Asset() too.
  for (auto c : {Case{"missing.unity3d", "greeting.txt", false}, Case{"a.unity3d", "nothing.txt", true}}) {
    for (auto mode : {LoaderMode::Sync, LoaderMode::Async}) {
      auto loader = ResAssetLoader::Load(c.asset, {}, c.bundle, TextType(), mode);
      // Sync is waited for as well, as the test loaded no bundle beforehand.
      ASSERT_TRUE(Completes(*loader)) << c.bundle;
      EXPECT_EQ(loader->IsSuccess(), c.success) << c.bundle << " " << c.asset;
      EXPECT_FALSE(loader->Asset()) << c.bundle << " " << c.asset;
    }
  }
}

}  // namespace
}  // namespace Runtime
