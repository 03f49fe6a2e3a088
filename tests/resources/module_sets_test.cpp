/*
 * Checks how resource types map to bundles and how module sets hold them. PushResModule appends a
 * module's types to loadList; LoadModuleRes works through that list, keeps one loader per type in
 * loaderDic and empties the list. Unloading a module needs the same push first, because
 * UnLoadModuleRes also takes its types from loadList. The lists and the dictionary are static, so
 * each test fills the ones it needs before pushing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bundle_fixture.h"
#include "engine/object.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResBytesLoader.h"
#include "resources/ResLoaderPool.h"
#include "resources/ResourceModule.h"

namespace Runtime {
namespace {

class ModuleSetsTest : public testbundles::BundleTest {
 protected:
  ModuleSetsTest() {
    // Of the types used here only LoginRes and ProtoRes get a file.
    Ship("login_res.unity3d");
    Ship("proto.unity3d");
  }

  // Runs the module load to its end; the progress values it reported.
  std::vector<float> LoadModules() {
    std::vector<float> progress;
    // The callback writes into a local, so the routine is run to its end before the list is
    // returned.
    auto handle =
        host_.StartCoroutine(ResourceModule::LoadModuleRes([&](float p) { progress.push_back(p); }));
    EXPECT_TRUE(SettleUntil([&] { return handle.IsDone(); }));
    return progress;
  }

  engine::RoutineHost host_;
};

TEST_F(ModuleSetsTest, ATypeGivesItsBundlesLoaderOrNone) {
  auto login = AssetBundleManager::LoadAssetBundle(ResType::LoginRes);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->Url(), "login_res.unity3d");
  // A type without a bundle gives no loader at all, rather than one that fails. MAX is handled the
  // same way.
  for (auto res : {ResType::HallRes, ResType::GameRes, ResType::LuaRes, ResType::MAX})
    EXPECT_EQ(AssetBundleManager::LoadAssetBundle(res), nullptr) << static_cast<int>(res);
  EXPECT_EQ(GetBundleName(ResType::ProtoRes), "proto.unity3d");
}

TEST_F(ModuleSetsTest, AnEmptyModuleLoadEndsAtOnceWithoutProgress) {
  std::vector<float> progress;
  auto handle = host_.StartCoroutine(ResourceModule::LoadModuleRes([&](float p) { progress.push_back(p); }));
  // StartCoroutine runs the first step at once, and with nothing to load that step is also the
  // last.
  EXPECT_TRUE(handle.IsDone());
  EXPECT_TRUE(progress.empty());
}

TEST_F(ModuleSetsTest, EachTypeIsLoadedAndHeldOnceWhateverTheTimesItWasPushed) {
  ResourceModule::commonResList = {ResType::LoginRes};
  ResourceModule::hallResList = {ResType::ProtoRes, ResType::HallRes};
  ResourceModule::PushResModule(FishResModule::CommonModule);
  ResourceModule::PushResModule(FishResModule::CommonModule);
  ResourceModule::PushResModule(FishResModule::SceneModule);  // empty
  // Pushing does not remove duplicates, and the empty module adds nothing.
  EXPECT_EQ(ResourceModule::loadList, (std::vector<ResType>{ResType::LoginRes, ResType::LoginRes}));
  // Progress counts list entries: 1 of 2, then 2 of 2. The repeated type moves the progress on but
  // takes no second reference.
  EXPECT_EQ(LoadModules(), (std::vector<float>{0.5f, 1.0f}));
  EXPECT_TRUE(ResourceModule::loadList.empty());
  ASSERT_EQ(ResourceModule::loaderDic.size(), 1u);
  EXPECT_EQ(ResourceModule::loaderDic[ResType::LoginRes]->RefCount(), 1);

  ResourceModule::PushResModule(FishResModule::HallModule);
  // HallRes has no bundle but still counts as a step, so the second value is reached; only
  // ProtoRes joins LoginRes in the dictionary.
  EXPECT_EQ(LoadModules(), (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(ResourceModule::loaderDic.size(), 2u) << "a type without a bundle holds nothing";
  EXPECT_TRUE(ResourceModule::loaderDic[ResType::ProtoRes]->IsSuccess());
}

TEST_F(ModuleSetsTest, AFailedBundleIsHeldAndShowsItsFailure) {
  ResourceModule::commonResList = {ResType::LoginRes};
  std::filesystem::remove(shipped_ / "login_res.unity3d");
  ResourceModule::PushResModule(FishResModule::CommonModule);
  LoadModules();
  // Asserted first because operator[] would insert an empty entry for an absent type, and the next
  // line would then dereference it.
  ASSERT_TRUE(ResourceModule::loaderDic.contains(ResType::LoginRes));
  EXPECT_FALSE(ResourceModule::loaderDic[ResType::LoginRes]->IsSuccess());
}

TEST_F(ModuleSetsTest, AModuleUnloadDisposesAtOnceWhatNobodyElseHolds) {
  ResourceModule::logonResList = {ResType::LoginRes, ResType::ProtoRes};
  ResourceModule::PushResModule(FishResModule::LogonModule);
  LoadModules();
  auto proto = AssetBundleManager::LoadAssetBundle(ResType::ProtoRes);  // another holder
  // The load emptied the list, so the module is pushed again to name what is to be unloaded.
  ResourceModule::PushResModule(FishResModule::LogonModule);
  // Giving back the module's references takes login from 1 to 0 and proto from 2 to 1, so the
  // forced pass collects only login.
  ResourceModule::UnLoadModuleRes();
  auto& pool = ResLoaderPool::Instance();
  EXPECT_EQ(pool.Find<AssetBundleLoader>("login_res.unity3d"), nullptr) << "collected by the forced pass";
  EXPECT_EQ(pool.Find<AssetBundleLoader>("proto.unity3d"), proto);
  EXPECT_EQ(proto->RefCount(), 1);
  EXPECT_EQ(ResourceModule::loaderDic.size(), 1u) << "a type someone else holds stays listed";
  EXPECT_TRUE(ResourceModule::loadList.empty());
}

TEST_F(ModuleSetsTest, UnloadingByTypeGivesBackTheModuleSetsReference) {
  ResourceModule::commonResList = {ResType::LoginRes};
  ResourceModule::PushResModule(FishResModule::CommonModule);
  LoadModules();
  // Kept apart from the dictionary, so the loader can still be examined once its entry is gone.
  auto login = ResourceModule::loaderDic[ResType::LoginRes];
  AssetBundleManager::UnloadAssetBundle(ResType::LoginRes);
  // The loader is only marked for disposal; no collection has run yet.
  EXPECT_TRUE(login->IsReadyDispose());
  EXPECT_TRUE(ResourceModule::loaderDic.empty());
  AssetBundleManager::UnloadAssetBundle(ResType::LoginRes);  // nothing left to give back
  EXPECT_EQ(login->RefCount(), 0);
}

TEST_F(ModuleSetsTest, UnloadingByNameGivesBackOneReferenceAndMakesNone) {
  auto login = AssetBundleManager::LoadAssetBundle("login_res.unity3d");
  AssetBundleManager::LoadAssetBundle("login_res.unity3d");
  AssetBundleManager::UnloadAssetBundle("login_res.unity3d");
  // Two requests made the count 2, and one unload by name takes off exactly one.
  EXPECT_EQ(login->RefCount(), 1);
  AssetBundleManager::UnloadAssetBundle("other.unity3d");
  // Unloading must look a name up without requesting it, or it would create the loaders it is
  // meant to let go.
  EXPECT_EQ(ResLoaderPool::Instance().Find<AssetBundleLoader>("other.unity3d"), nullptr);
  EXPECT_EQ(ResLoaderPool::Instance().Find<ResBytesLoader>("other.unity3d"), nullptr);
}

TEST_F(ModuleSetsTest, TheComponentChecksOnceASecondAndThePoolCollectsOnceAMinute) {
  auto object = engine::GameObject::Create("AppMain");
  // From here the component drives the pool; the test itself never calls GC.
  object->AddComponent<ResourceModule>();
  auto loader = AssetBundleManager::LoadAssetBundle("login_res.unity3d");
  ASSERT_TRUE(Completes(*loader));
  loader->Release(false);
  auto& pool = ResLoaderPool::Instance();
  Frames(118, 0.5);  // up to 59 s and more since the pool's last collection
  EXPECT_NE(pool.Find<AssetBundleLoader>("login_res.unity3d"), nullptr);
  // The 118 half-second frames make 59 s, and these six bring it to 62 s, beyond the limit of 60
  // s.
  Frames(6, 0.5);  // past 60 s: the next check collects
  EXPECT_EQ(pool.Find<AssetBundleLoader>("login_res.unity3d"), nullptr);
}

}  // namespace
}  // namespace Runtime
