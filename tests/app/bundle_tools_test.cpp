/*
 * Runs the bundle commands through RunTools on small asset folders and checks their exit code,
 * their output and the files they write. The fixture lays out one template, one image and one
 * script for each test; Pack turns a folder into a bundle, and Manifest writes the dependency
 * table. Results are read back both with "bundle list" and with the engine's own loader, so the
 * tools and the engine must agree on the format.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content_tools.h"
#include "engine/asset_bundle.h"
#include "engine/asset_bundle_manifest.h"
#include "engine/template_asset.h"
#include "engine/text_asset.h"
#include "engine/texture2d.h"
#include "support/bundle_files.h"
#include "support/engine_fixture.h"

namespace {
namespace fs = std::filesystem;
using apptest::RunTools;
using testsupport::ReadFile;
using testsupport::WriteFile;
using Names = std::vector<std::string>;

class BundleToolsTest : public testsupport::EngineTest {
 protected:
  // The paths used here are set by their member initializers, which run before this body and after
  // the base class has made dir_.
  BundleToolsTest() {
    WriteFile(assets_ / "prefabs/fx_tap.json", R"({"name": "Tap"})");
    WriteFile(assets_ / "images/logo.png", testsupport::MakeImage(2, 2, 0x11223344));
    WriteFile(assets_ / "Assets/Scripts/main.lua.bytes", "print('main')");
  }

  apptest::ToolResult Pack(const fs::path& dir, const fs::path& output) {
    return RunTools({"bundle", "pack", dir.string(), "-o", output.string()});
  }
  // Each spec is "NAME" or "NAME=DEP,DEP"; the output is the same file for each call, so a test
  // that calls this twice must remove the earlier result if it checks for absence.
  apptest::ToolResult Manifest(std::vector<std::string> specs) {
    std::vector<std::string> args{"bundle", "manifest", "-o", (out_ / "Android.unity3d").string()};
    args.insert(args.end(), specs.begin(), specs.end());
    return RunTools(args);
  }

  fs::path assets_ = dir_ / "assets";
  fs::path out_ = dir_ / "out";
};

TEST_F(BundleToolsTest, PackMakesEveryFileBelowTheFolderAnAssetOfItsType) {
  auto result = Pack(assets_, out_ / "common.unity3d");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  auto listed = RunTools({"bundle", "list", (out_ / "common.unity3d").string()});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  // The last column is the size in bytes: print('main') has 13 characters and the template text
  // 15. The image's size is read from the disk because it depends on the PNG encoder. The
  // upper-case "Assets" sorts before "images".
  EXPECT_EQ(listed.out,
            "bundle common.unity3d\n"
            "Assets/Scripts/main.lua.bytes\tengine.TextAsset\t13\n"
            "images/logo.png\tengine.Texture2D\t" +
                std::to_string(fs::file_size(assets_ / "images/logo.png")) +
                "\n"
                "prefabs/fx_tap.json\tengine.TemplateAsset\t15\n");

  auto bundle = engine::AssetBundle::LoadFromMemory(ReadFile(out_ / "common.unity3d"));
  ASSERT_TRUE(bundle);
  // The script is loaded by its full path, the image and the template by their bare file names
  // without folder or extension; both ways must find the asset.
  EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("Assets/Scripts/main.lua.bytes")->text(), "print('main')");
  EXPECT_EQ(bundle->LoadAsset<engine::Texture2D>("logo")->width(), 2);
  EXPECT_EQ(bundle->LoadAsset<engine::TemplateAsset>("fx_tap")->Instantiate()->name(), "Tap");
}

TEST_F(BundleToolsTest, PackingTheSameFilesGivesTheSameBytes) {
  ASSERT_EQ(Pack(assets_, out_ / "a/common.unity3d").exitCode, 0);
  fs::copy(assets_, dir_ / "copy", fs::copy_options::recursive);  // new files, new times
  // Moves one file's time 50 hours back, so that a time stamp finding its way into the bundle
  // would show as a difference.
  fs::last_write_time(dir_ / "copy/images/logo.png",
                      fs::file_time_type::clock::now() - std::chrono::hours(50));
  ASSERT_EQ(Pack(dir_ / "copy", out_ / "b/common.unity3d").exitCode, 0);
  EXPECT_EQ(ReadFile(out_ / "a/common.unity3d"), ReadFile(out_ / "b/common.unity3d"));
}

// Each case adds one bad file to a copy of the good assets, so nothing else can cause the refusal.
// The last case has no file name: there only the output name is wrong.
TEST_F(BundleToolsTest, PackRefusesWhatWouldNotLoadAndWritesNothing) {
  struct Case {
    const char* what;
    std::string file, content, output, message;
  } cases[] = {
      {"a template that is not JSON", "bad.json", "{", "x.unity3d", "bad.json: not valid JSON"},
      {"a template that is not an object", "bad.json", "[]", "x.unity3d", "a template must be a JSON object"},
      {"an image that is not one", "bad.png", "png?", "x.unity3d", "bad.png: not a readable image"},
      {"the index's own name", "cardshell-bundle.json", "{}", "x.unity3d", "is the bundle index's own name"},
      {"an output not named .unity3d", "", "", "x.zip", "not a bundle file name (NAME.unity3d): \"x.zip\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = dir_ / "case";
    // Without this the bad file of the case before would still be there and could cause the
    // failure instead.
    fs::remove_all(dir);
    fs::copy(assets_, dir, fs::copy_options::recursive);
    if (!c.file.empty()) WriteFile(dir / c.file, c.content);
    auto result = Pack(dir, out_ / c.output);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(out_ / c.output));
  }
  EXPECT_EQ(Pack(dir_ / "missing", out_ / "x.unity3d").exitCode, 1);
}

// fonts.unity3d has no spec of its own and is still listed, with no dependencies, because others
// name it.
TEST_F(BundleToolsTest, ManifestWritesTheDependencyTableAndRefusesACycle) {
  auto result = Manifest(
      {"hall.unity3d=common.unity3d,fonts.unity3d", "common.unity3d=fonts.unity3d", "login.unity3d"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  auto listed = RunTools({"bundle", "list", (out_ / "Android.unity3d").string()});
  EXPECT_NE(listed.out.find("dependencies in AssetBundleManifest:\n"
                            "  common.unity3d: fonts.unity3d\n"
                            "  fonts.unity3d:\n"
                            "  hall.unity3d: common.unity3d, fonts.unity3d\n"
                            "  login.unity3d:\n"),
            std::string::npos)
      << listed.out;
  auto bundle = engine::AssetBundle::LoadFromMemory(ReadFile(out_ / "Android.unity3d"));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "Android.unity3d");
  auto manifest = bundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(manifest);
  // A bundle comes after those it needs: common.unity3d depends on fonts.unity3d, so fonts is
  // first although the spec names common first. It appears once, though hall.unity3d reaches it
  // both directly and through common.
  EXPECT_EQ(manifest->GetAllDependencies("hall.unity3d"), (Names{"fonts.unity3d", "common.unity3d"}));

  struct Case {
    std::vector<std::string> specs;
    std::string message;
  } refused[] = {
      {{"a.unity3d=b.unity3d", "b.unity3d=c.unity3d", "c.unity3d=a.unity3d"},
       "bundle manifest: dependency cycle: a.unity3d -> b.unity3d -> c.unity3d -> a.unity3d\n"},
      {{"a.unity3d=a.unity3d"}, "bundle manifest: dependency cycle: a.unity3d -> a.unity3d\n"},
      {{"a.unity3d", "a.unity3d=b.unity3d"}, "bundle manifest: a.unity3d is given twice\n"},
      {{"a.unity3d=../b.unity3d"},
       "bundle manifest: not a bundle file name (NAME.unity3d): \"../b.unity3d\"\n"},
      {{"a=b.unity3d"}, "bundle manifest: not a bundle file name (NAME.unity3d): \"a\"\n"},
  };
  for (const auto& c : refused) {
    // The successful call above left this file behind; it has to go, or the check that a refused
    // call writes nothing would fail.
    fs::remove(out_ / "Android.unity3d");
    auto failed = Manifest(c.specs);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, c.message);
    EXPECT_FALSE(fs::exists(out_ / "Android.unity3d"));
  }
}

}  // namespace
