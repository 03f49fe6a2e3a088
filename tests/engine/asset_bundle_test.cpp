/*
 * Loads bundles built in memory and follows them through their life: creation, finding assets by
 * name and type, synchronous and asynchronous loads, unloading and an engine reset. Asynchronous
 * work runs on the engine's workers and its outcome reaches the request during a later frame, so
 * tests wait for the workers and then run a frame. Bundles and assets are seen through Ref
 * handles, which test false once their object is destroyed. Loaded bundles are listed engine-wide,
 * and the name inside a bundle, not the label given at loading, must be unique among them.
 */
#include "engine/asset_bundle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/bundle_files.h"
#include "engine/asset_bundle_manifest.h"
#include "engine/log.h"
#include "engine/routine_host.h"
#include "engine/template_asset.h"
#include "engine/text_asset.h"
#include "engine/texture2d.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using testsupport::BundleItem;
using testsupport::MakeBundle;
using testsupport::MakeImage;

const char* kTemplate = R"({"name": "Effect", "children": [{"name": "Spark"}]})";

// The entries are chosen to collide. Two files are called same.txt, with b/ listed ahead of a/ so
// that path order differs from the order given here; "logo" fits both a texture and a template;
// and Case.txt begins with a capital to test case. The main.lua.bytes entry has two extensions, of
// which a short name drops just the last.
std::string UiBundle() {
  return MakeBundle("ui.unity3d",
                    {
                        {"prefabs/fx_tap.json", AssetKind::Template, kTemplate},
                        {"images/logo.png", AssetKind::Texture, MakeImage(3, 2, 0xFF000080)},
                        {"images/photo.jpg", AssetKind::Texture, MakeImage(4, 4, 0x00FF00FF, true)},
                        {"Assets/Scripts/main.lua.bytes", AssetKind::Text, "print('hi')"},
                        {"b/same.txt", AssetKind::Text, "second"},
                        {"a/same.txt", AssetKind::Text, "first"},
                        {"logo.json", AssetKind::Template, "{}"},
                        {"Case.txt", AssetKind::Text, "upper"},
                    });
}

// Gives the registry's descriptor for T, for the calls that take the asset type as a run-time
// value. The pointer is dereferenced unchecked, so T has to be registered.
template <class T>
const Type& TypeOf() {
  return *TypeRegistry::Instance().Of<T>();
}

class AssetBundleTest : public testsupport::EngineTest {
 protected:
  // Runs the workers' jobs to their end, then one frame, in which their completions arrive.
  void SettleFrame() {
    // Waiting comes first so that finished jobs are ready for the frame; the other way round, what
    // the frame delivers would depend on how fast the workers are.
    engine().workers().WaitUntilIdle();
    Frame();
  }
};

TEST_F(AssetBundleTest, MakesEachKindOfAssetFromABundleInMemory) {
  auto bundle = AssetBundle::LoadFromMemory(UiBundle());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "ui.unity3d");
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), std::vector<Ref<AssetBundle>>{bundle});

  auto script = bundle->LoadAsset<TextAsset>("Assets/Scripts/main.lua.bytes");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->text(), "print('hi')");

  // With the type passed as a value the result is a plain Asset handle, hence the registry cast
  // and the dynamic_cast below.
  auto effect = bundle->LoadAsset("fx_tap", TypeOf<TemplateAsset>());
  ASSERT_TRUE(effect);
  EXPECT_TRUE(TypeOf<TemplateAsset>().Cast(effect.get())) << "the tap effect's test: a scene-object template";
  auto built = dynamic_cast<TemplateAsset&>(*effect).Instantiate();
  ASSERT_TRUE(built);
  EXPECT_EQ(built->name(), "Effect");
  EXPECT_TRUE(built->FindChild("Spark"));

  auto logo = bundle->LoadAsset<Texture2D>("images/logo.png");
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->width(), 3);
  EXPECT_EQ(logo->height(), 2);
  // Six pixels of half-transparent red, written in place: g++ 12 at -O3 takes an insert of an
  // initializer list into a growing vector for an overflow.
  std::vector<std::uint8_t> red(6 * 4);
  for (std::size_t i = 0; i < red.size(); i += 4) {
    red[i] = 0xFF;
    red[i + 3] = 0x80;
  }
  // The colour 0xFF000080 reads as red, green, blue, alpha, so a pixel is FF 00 00 80 and the 3 by
  // 2 image takes 24 bytes.
  EXPECT_EQ(logo->pixels(), red);
  auto photo = bundle->LoadAsset<Texture2D>("photo");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width() * photo->height(), 16);
  // Index 1 is the green byte of the first pixel; JPEG is lossy, so a difference of up to 8 is
  // accepted.
  EXPECT_NEAR(photo->pixels()[1], 0xFF, 8) << "JPEG keeps the green, near enough";

  EXPECT_EQ(bundle->LoadAsset("fx_tap", TypeOf<Asset>()), effect) << "the same object again";
  // The asked type decides what is made: the entry that gave a template above gives its JSON text
  // here, and nothing as a texture.
  auto raw = bundle->LoadAsset<TextAsset>("fx_tap");
  ASSERT_TRUE(raw) << "any entry loads as its raw bytes";
  EXPECT_EQ(raw->bytes(), kTemplate);
  EXPECT_FALSE(bundle->LoadAsset<Texture2D>("fx_tap")) << "a template is not a texture";
}

// Exact path first, then the file name without its last extension; an ambiguous short name takes
// the first entry of the asked type in path order; case counts.
TEST_F(AssetBundleTest, NamesAnAssetByPathOrByFileNameWithoutExtension) {
  auto bundle = AssetBundle::LoadFromMemory(UiBundle());
  ASSERT_TRUE(bundle);
  // "same" finds a/same.txt because a/ sorts before b/. "logo" asked as any Asset gives
  // images/logo.png, which sorts before logo.json, while a narrower type picks between the two.
  // "main" fails because dropping one extension from main.lua.bytes leaves main.lua, and
  // "same.txt" fails because it is neither a full path nor a name without its extension.
  struct Case {
    const char* name;
    const Type& type;
    const char* path;  // of the asset found; null for none
  } cases[] = {
      {"b/same.txt", TypeOf<TextAsset>(), "b/same.txt"},
      {"same", TypeOf<TextAsset>(), "a/same.txt"},
      {"main.lua", TypeOf<TextAsset>(), "Assets/Scripts/main.lua.bytes"},
      {"main", TypeOf<TextAsset>(), nullptr},
      {"logo", TypeOf<Texture2D>(), "images/logo.png"},
      {"logo", TypeOf<TemplateAsset>(), "logo.json"},
      {"logo", TypeOf<Asset>(), "images/logo.png"},
      {"case", TypeOf<TextAsset>(), nullptr},
      {"Case", TypeOf<TextAsset>(), "Case.txt"},
      {"same.txt", TypeOf<TextAsset>(), nullptr},
      {"nothing", TypeOf<TextAsset>(), nullptr},
  };
  for (const auto& c : cases) {
    auto asset = bundle->LoadAsset(c.name, c.type);
    // A missing asset and a null path both become the empty string, so one comparison serves found
    // and not found.
    EXPECT_EQ(asset ? asset->name() : "", c.path ? c.path : "") << c.name << " as " << c.type.fullName();
  }
  EXPECT_TRUE(bundle->Contains("main.lua"));
  EXPECT_FALSE(bundle->Contains("main"));
  // Capitals sort before small letters, which puts "Assets/..." ahead of "Case.txt" and
  // "a/same.txt".
  EXPECT_EQ(bundle->GetAllAssetNames().front(), "Assets/Scripts/main.lua.bytes");
  EXPECT_EQ(bundle->GetAllAssetNames().size(), 8u);
}

TEST_F(AssetBundleTest, AsynchronousCreationAndLoadsEndOnALaterFrameOnTheMainThread) {
  auto created = AssetBundle::LoadFromMemoryAsync(UiBundle());
  engine().workers().WaitUntilIdle();
  EXPECT_FALSE(created.isDone()) << "the work is over, but its end reaches the main thread with a frame";
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  Frame();
  ASSERT_TRUE(created.isDone());
  ASSERT_TRUE(created.assetBundle()) << created.error();
  EXPECT_EQ(created.assetBundle()->name(), "ui.unity3d");

  // Awaited from a routine: the texture is decoded off the main thread.
  RoutineHost host;
  Ref<Asset> logo;
  bool missingDone = false;
  auto bundle = created.assetBundle();
  // The closure is kept in a named variable because a coroutine reads its captures through the
  // closure object, which must still exist whenever the routine resumes.
  auto routine = [&]() -> Routine {
    auto request = bundle->LoadAssetAsync("logo", TypeOf<Texture2D>());
    co_await request;
    logo = request.asset();
    auto missing = bundle->LoadAssetAsync("nothing", TypeOf<Texture2D>());
    EXPECT_FALSE(missing.isDone());
    co_await missing;
    // A name the bundle does not hold is no failure: the request finishes with no asset and an
    // empty error, though still not at once.
    missingDone = !missing.asset() && missing.error().empty();
  };
  auto handle = host.StartCoroutine(routine());
  SettleFrame();
  ASSERT_TRUE(logo);
  EXPECT_EQ(dynamic_cast<Texture2D&>(*logo).width(), 3);
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("logo"), logo) << "the asynchronous load is the same asset";
  // The second await began only after the texture had arrived, so the missing asset and the
  // routine's end need further frames.
  SettleFrame();
  SettleFrame();
  EXPECT_TRUE(missingDone);
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(AssetBundleTest, UnloadingDestroysTheTakenAssetsOrLeavesThem) {
  for (bool unloadAll : {true, false}) {
    SCOPED_TRACE(unloadAll);
    auto bundle = AssetBundle::LoadFromMemory(UiBundle());
    ASSERT_TRUE(bundle);
    auto script = bundle->LoadAsset<TextAsset>("main.lua");
    auto logo = bundle->LoadAsset<Texture2D>("logo");
    auto instance = bundle->LoadAsset<TemplateAsset>("fx_tap")->Instantiate();
    bundle->Unload(unloadAll);
    // Nothing assigned to this variable; the handle turns false because its bundle was destroyed.
    EXPECT_FALSE(bundle);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_EQ(static_cast<bool>(script), !unloadAll);
    EXPECT_EQ(static_cast<bool>(logo), !unloadAll);
    EXPECT_TRUE(instance) << "a scene object built from a template is the scene's";
    if (!unloadAll) {
      EXPECT_EQ(script->text(), "print('hi')");
      // SharedFrom takes a hold that keeps the texture alive. A Ref alone does not count as one,
      // so the script goes in the sweep although its handle is still in scope.
      auto held = SharedFrom(*logo);
      engine().assets().UnloadUnusedAssets();
      EXPECT_FALSE(script) << "nothing holds it";
      EXPECT_TRUE(logo) << "held";
    }
  }
}

TEST_F(AssetBundleTest, RefusesASecondBundleOfTheSameNameWhileOneIsLoaded) {
  // The second argument is just the label that opens messages; the clash below is over
  // "ui.unity3d", the name stored in the bundle's own data.
  auto first = AssetBundle::LoadFromMemory(UiBundle(), "first.unity3d");
  ASSERT_TRUE(first);
  LogCapture log;
  EXPECT_FALSE(AssetBundle::LoadFromMemory(UiBundle(), "again.unity3d"));
  auto async = AssetBundle::LoadFromMemoryAsync(UiBundle(), "async.unity3d");
  SettleFrame();
  EXPECT_TRUE(async.isDone());
  EXPECT_FALSE(async.assetBundle());
  EXPECT_EQ(async.error(), "async.unity3d: another asset bundle named \"ui.unity3d\" is loaded");
  EXPECT_TRUE(log.Contains("again.unity3d: another asset bundle named \"ui.unity3d\" is loaded"));
  first->Unload(true);
  EXPECT_TRUE(AssetBundle::LoadFromMemory(UiBundle())) << "the name is free again";
}

TEST_F(AssetBundleTest, AnAssetLoadThatOutlivesItsBundleGivesNothing) {
  auto bundle = AssetBundle::LoadFromMemory(UiBundle());
  auto request = bundle->LoadAssetAsync("logo", TypeOf<Texture2D>());
  // Unloading happens before any frame has run, so the load's result, even if a worker already has
  // it, arrives after its bundle is gone.
  bundle->Unload(true);
  SettleFrame();
  EXPECT_TRUE(request.isDone());
  EXPECT_FALSE(request.asset());
  EXPECT_EQ(request.error(), "the bundle was unloaded before the asset \"images/logo.png\" loaded");
}

TEST_F(AssetBundleTest, ResetWhileWorkIsInFlightDeliversNothingIntoTheNextEngine) {
  std::vector<AssetBundleCreateRequest> created;
  std::vector<AssetBundleRequest> loads;
  auto bundle = AssetBundle::LoadFromMemory(UiBundle());
  auto logo = bundle->LoadAsset<Texture2D>("logo");
  // Sixteen jobs are started so that the reset meets work at different stages. The bundles are
  // named b0 to b7, which rules out a refusal for a repeated name.
  for (int i = 0; i < 8; ++i) {
    created.push_back(AssetBundle::LoadFromMemoryAsync(MakeBundle("b" + std::to_string(i) + ".unity3d", {})));
    loads.push_back(bundle->LoadAssetAsync("photo", TypeOf<Texture2D>()));
  }
  Engine::Reset(testsupport::TestEngineOptions(dir_.path(), clock_));
  EXPECT_FALSE(logo) << "the old engine's assets went with it";
  EXPECT_FALSE(bundle);
  Frames(3);
  // The requests outlive their engine and stay unfinished: nothing marks them done or failed, so
  // code waiting on one across a reset would wait for ever.
  for (const auto& request : created) EXPECT_FALSE(request.isDone());
  for (const auto& request : loads) EXPECT_FALSE(request.isDone());
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

}  // namespace
}  // namespace engine
