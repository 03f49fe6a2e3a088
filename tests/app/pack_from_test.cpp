// Packs that carry only what changed since the old version, and packs and bundles that come out
// the same byte for byte from the same input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content_tools.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using apptest::RunTools;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Two versions of one directory: a.txt is the same in both, b.txt differs and c.txt is new, so a
// pack of the changes has to hold b.txt and c.txt but not a.txt.
class PackFromTest : public ::testing::Test {
 protected:
  PackFromTest() {
    WriteFile(old_ / "a.txt", "alpha, unchanged");
    WriteFile(old_ / "b.txt", "bravo");
    WriteFile(next_ / "a.txt", "alpha, unchanged");
    WriteFile(next_ / "b.txt", "bravo, changed");
    WriteFile(next_ / "c.txt", "charlie, new");
    // Written after the content files, which the manifests describe.
    Manifest(old_, "1.0.0");
    Manifest(next_, "1.0.1");
  }
  // The ASSERT needs a function returning void, so it sits here and not in the constructor.
  void Manifest(const fs::path& dir, const std::string& resVer) {
    auto result = RunTools({"manifest", dir.string(), "--app-ver", "1.0.0", "--res-ver", resVer, "-o",
                            (dir / "version.json").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }
  // "-Z1" prints the bare entry names, one to a line, in the archive's order.
  static std::string Entries(const fs::path& zip) {
    return apptest::CommandOutput("unzip -Z1 " + zip.string());
  }
  // The distinct entry times of an archive, as zipinfo prints them (yyyymmdd.hhmmss).
  static std::string Times(const fs::path& zip) {
    return apptest::CommandOutput("zipinfo -T " + zip.string() +
                                  " | grep -o ' [0-9]\\{8\\}\\.[0-9]\\{6\\} ' | sort -u");
  }

  // Stays the first member: the paths below are initialized from it, in order of declaration.
  TempDir dir_;
  fs::path old_ = dir_ / "old";
  fs::path next_ = dir_ / "next";
  fs::path out_ = dir_ / "out";
};

TEST_F(PackFromTest, FromTheOldManifestOrDirectoryCarriesTheChangedFilesAndTheNewManifest) {
  // A path to the manifest and a path to its directory must lead to the same pack.
  for (const auto& from : {old_ / "version.json", old_}) {
    SCOPED_TRACE(from.string());
    // Both rounds write the same file name, so a pack left from the first could pass for the
    // second's.
    fs::remove_all(out_);
    auto result = RunTools({"pack", next_.string(), "--from", from.string(), "-o", out_.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // version.json is carried although it is not one of the changed content files.
    EXPECT_EQ(Entries(out_ / "1.0.0_1.0.1.zip"), "b.txt\nc.txt\nversion.json\n")
        << "named by the old and the new manifests' versions";
    EXPECT_NE(result.err.find("unchanged since 1.0.0, left out: a.txt"), std::string::npos) << result.err;
  }
}

TEST_F(PackFromTest, AnOldDirectoryWithoutItsManifestIsAnError) {
  fs::remove(old_ / "version.json");
  auto result = RunTools({"pack", next_.string(), "--from", old_.string(), "-o", out_.string()});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.err.find("has no version.json"), std::string::npos) << result.err;
  // The command fails before it creates the output directory.
  EXPECT_FALSE(fs::exists(out_));
}

// Unsets SOURCE_DATE_EPOCH, or sets it, for the life of the object.
class SourceDateEpoch {
 public:
  explicit SourceDateEpoch(const char* value) {
    if (value)
      setenv("SOURCE_DATE_EPOCH", value, 1);
    else
      unsetenv("SOURCE_DATE_EPOCH");
  }
  // Leaves the variable unset, whatever it held before the object was made.
  ~SourceDateEpoch() { unsetenv("SOURCE_DATE_EPOCH"); }
};

// One archive-writing command: `tool` names the test case, `args` builds the command line from an
// input and an output directory, and `file` is the archive's name inside that output directory.
struct Archive {
  const char* tool;
  std::vector<std::string> (*args)(const fs::path& in, const fs::path& out);
  const char* file;
};

class ReproducibleArchive : public PackFromTest, public ::testing::WithParamInterface<Archive> {
 protected:
  // Each call gets its own directory, so an earlier archive stays in place for comparison. EXPECT
  // rather than ASSERT, as the function returns a value.
  fs::path Make(const std::string& into) {
    const auto out = dir_ / into;
    auto result = RunTools(GetParam().args(next_, out));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return out / GetParam().file;
  }
};

TEST_P(ReproducibleArchive, IsTheSameBytesOnEveryRunAndDatedBySourceDateEpoch) {
  // This object and the two below all live to the end of the test; each constructor overrides the
  // value the one before it left.
  SourceDateEpoch unset(nullptr);
  const auto first = Make("first");
  // Files touched since: the archive does not carry the files' own times either.
  for (const auto& entry : fs::directory_iterator(next_))
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(49));
  const auto second = Make("second");
  EXPECT_EQ(ReadFile(first), ReadFile(second));
  EXPECT_EQ(Times(first), " 19800101.000000 \n") << "zip's earliest time without SOURCE_DATE_EPOCH";

  SourceDateEpoch set("1700000000");  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(Times(Make("dated")), " 20231114.221320 \n");
  // A value that is no number must stop the command instead of falling back to the 1980 date.
  SourceDateEpoch broken("yesterday");
  auto result = RunTools(GetParam().args(next_, dir_ / "broken"));
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.err.find("SOURCE_DATE_EPOCH is not a whole number of seconds"), std::string::npos)
      << result.err;
}

// The suite is run once per Archive. The lambdas capture nothing, which lets them convert to the
// plain function pointer in `args`. Test names cannot hold the space in "manifest bundle", so the
// names go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Tools, ReproducibleArchive,
    ::testing::Values(
        Archive{"pack",
                [](const fs::path& in, const fs::path& out) -> std::vector<std::string> {
                  // A plain version here, where the tests above give a manifest or a directory;
                  // the output name takes its first half from it.
                  return {"pack", in.string(), "--from", "1.0.0", "-o", out.string()};
                },
                "1.0.0_1.0.1.zip"},
        Archive{"bundle",
                [](const fs::path& in, const fs::path& out) -> std::vector<std::string> {
                  return {"bundle", "pack", in.string(), "-o", (out / "texts.unity3d").string()};
                },
                "texts.unity3d"},
        Archive{"manifest bundle",
                [](const fs::path&, const fs::path& out) -> std::vector<std::string> {
                  // The input directory is ignored: this bundle is made from a bundle's name
                  // alone.
                  return {"bundle", "manifest", "-o", (out / "Android.unity3d").string(), "texts.unity3d"};
                },
                "Android.unity3d"}),
    [](const auto& info) { return apptest::CaseName(info.param.tool); });

}  // namespace
