#include "engine/dependency_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/bundle_files.h"
#include "engine/asset_bundle.h"
#include "engine/asset_bundle_manifest.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

const DependencyTable kDiamond{{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d"}}, {"d", {}}};

TEST(DependencyTable, AllDependenciesComeDepthFirstEachOnceBeforeWhatNeedsThem) {
  const DependencyTable chain{{"a", {"b"}}, {"b", {"c"}}, {"c", {}}};
  struct Case {
    const DependencyTable& table;
    const char* bundle;
    Names all;
  } cases[] = {
      {chain, "a", {"c", "b"}},
      {chain, "b", {"c"}},
      {chain, "c", {}},
      {kDiamond, "a", {"d", "b", "c"}},
      {kDiamond, "c", {"d"}},
      {kDiamond, "unlisted", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllDependencies(c.table, c.bundle), c.all) << c.bundle;
  EXPECT_EQ(AllDependencies({{"a", {"x", "b"}}, {"b", {"x"}}}, "a"), (Names{"x", "b"}))
      << "an unlisted dependency has none of its own";
}

TEST(DependencyTable, ACycleIsAnErrorNamingIt) {
  struct Case {
    DependencyTable table;
    const char* error;
  } cases[] = {
      {{{"a", {"a"}}}, "dependency cycle: a -> a"},
      {{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}, "dependency cycle: a -> b -> c -> a"},
      {{{"a", {"b"}}, {"b", {"c"}}, {"c", {"b"}}}, "dependency cycle: b -> c -> b"},
  };
  for (const auto& c : cases) {
    try {
      CheckNoDependencyCycle(c.table);
      ADD_FAILURE() << "no error for " << c.error;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  EXPECT_NO_THROW(CheckNoDependencyCycle(kDiamond));
  // A long chain is walked without recursion.
  DependencyTable chain;
  for (int i = 0; i < 100000; ++i) chain[std::to_string(i)] = {std::to_string(i + 1)};
  EXPECT_NO_THROW(CheckNoDependencyCycle(chain));
  EXPECT_EQ(AllDependencies(chain, "0").size(), 100000u);
}

TEST(DependencyTable, ParsesWhatItWritesAndRefusesBadNames) {
  EXPECT_EQ(ParseDependencyTable(DependencyTableJson(kDiamond)), kDiamond);
  for (const char* bad : {"", "[]", R"({"bundles": []})", R"({"bundles": {"a": "b"}})",
                          R"({"bundles": {"../a": []}})", R"({"bundles": {"a": ["x/y"]}})",
                          R"({"bundles": {"a": [1]}})", R"({"bundles": {"a": ["a"]}})"})
    EXPECT_THROW(ParseDependencyTable(bad), std::invalid_argument) << bad;
}

class ManifestBundleTest : public testsupport::EngineTest {};

TEST_F(ManifestBundleTest, TheManifestBundleAnswersForEveryBundleAndRefusesACycle) {
  auto bundle = AssetBundle::LoadFromMemory(testsupport::MakeBundle(
      "Android.unity3d", {{"AssetBundleManifest", AssetKind::Manifest,
                           R"({"bundles": {"hall.unity3d": ["common.unity3d", "fonts.unity3d"],
                                           "common.unity3d": ["fonts.unity3d"], "fonts.unity3d": []}})"}}));
  auto manifest = bundle->LoadAsset<AssetBundleManifest>(AssetBundleManifest::kAssetName);
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->GetAllAssetBundles(), (Names{"common.unity3d", "fonts.unity3d", "hall.unity3d"}));
  EXPECT_EQ(manifest->GetDirectDependencies("hall.unity3d"), (Names{"common.unity3d", "fonts.unity3d"}));
  EXPECT_EQ(manifest->GetAllDependencies("hall.unity3d"), (Names{"fonts.unity3d", "common.unity3d"}));
  EXPECT_TRUE(manifest->GetAllDependencies("other.unity3d").empty());
  bundle->Unload(true);

  auto cyclic = AssetBundle::LoadFromMemory(testsupport::MakeBundle(
      "Android.unity3d", {{"AssetBundleManifest", AssetKind::Manifest,
                           R"({"bundles": {"a.unity3d": ["b.unity3d"], "b.unity3d": ["a.unity3d"]}})"}}));
  LogCapture log;
  EXPECT_FALSE(cyclic->LoadAsset<AssetBundleManifest>(AssetBundleManifest::kAssetName));
  EXPECT_EQ(log.Texts(LogLevel::Error),
            Names{"Android.unity3d: asset \"AssetBundleManifest\": dependency cycle: a.unity3d -> b.unity3d -> "
                  "a.unity3d"});
}

}  // namespace
}  // namespace engine
