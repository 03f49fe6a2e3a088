#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "content_tools.h"
#include "support/temp_dir.h"
#include "upgrade/VersionInfoObj.h"

namespace {
using apptest::RunTools;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

Runtime::VersionInfoObj ReadManifest(const std::filesystem::path& path) {
  return Runtime::VersionInfoObj::Parse(ReadFile(path));
}

// The CRC `cardshell crc` prints for a file.
std::uint32_t CrcOf(const std::filesystem::path& file) {
  auto result = RunTools({"crc", file.string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return static_cast<std::uint32_t>(std::stoul(result.out));
}

class ContentToolsTest : public ::testing::Test {
 protected:
  ContentToolsTest() {
    WriteFile(dir_ / "next/b.txt", "bravo");
    WriteFile(dir_ / "next/a.txt", "alpha, a little longer");
    WriteFile(dir_ / "next/sub/ignored.txt", "files below the top level are not installed");
  }
  // Writes next/version.json for resource version `resVer`.
  apptest::ToolResult Manifest(const std::string& resVer = "1.0.1") {
    return RunTools({"manifest", next_.string(), "--app-ver", "2.0.0", "--res-ver", resVer, "--lowest",
                     "1.0.0", "--sentient", "1.0.1", "-o", (next_ / "version.json").string()});
  }

  TempDir dir_;
  std::filesystem::path next_ = dir_ / "next";
  std::filesystem::path out_ = dir_ / "out";
};

TEST_F(ContentToolsTest, ManifestListsTopLevelFilesByNameWithTheirCrcAndSize) {
  WriteFile(next_ / "version.json", "an older manifest is not listed");
  auto result = Manifest();
  ASSERT_EQ(result.exitCode, 0) << result.err;

  auto text = ReadFile(next_ / "version.json");
  EXPECT_NE(text.find("\n    \"resVer\": \"1.0.1\""), std::string::npos) << "pretty-printed: " << text;
  auto manifest = ReadManifest(next_ / "version.json");
  EXPECT_EQ(manifest.appVer, "2.0.0");
  EXPECT_EQ(manifest.lowestResVer, "1.0.0");
  EXPECT_EQ(manifest.sentientResVer, "1.0.1");
  ASSERT_EQ(manifest.assets.size(), 2u);
  EXPECT_EQ(manifest.assets[0].name, "a.txt");
  EXPECT_EQ(manifest.assets[0].crc, CrcOf(next_ / "a.txt"));
  EXPECT_EQ(manifest.assets[0].size, 22);
  EXPECT_EQ(manifest.assets[1].name, "b.txt");
  EXPECT_EQ(manifest.assets[1].crc, CrcOf(next_ / "b.txt"));
}

TEST_F(ContentToolsTest, PackZipsTheTopLevelFilesAndPrintsItsEntry) {
  ASSERT_EQ(Manifest().exitCode, 0);
  auto result = RunTools({"pack", next_.string(), "--from", "1.0.0", "--to", "1.0.1", "-o", out_.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;

  auto pack = out_ / "1.0.0_1.0.1.zip";
  EXPECT_EQ(apptest::CommandOutput("unzip -Z1 " + pack.string()), "a.txt\nb.txt\nversion.json\n");
  EXPECT_EQ(apptest::CommandOutput("unzip -p " + pack.string() + " version.json"),
            ReadFile(next_ / "version.json"));
  auto entry = nlohmann::json::parse(result.out);
  EXPECT_EQ(entry, (nlohmann::json{{"name", "1.0.0_1.0.1.zip"},
                                   {"crc", CrcOf(pack)},
                                   {"size", std::filesystem::file_size(pack)}}));
}

TEST_F(ContentToolsTest, PackAddsItsEntryToARemoteManifestOrReplacesTheOldOne) {
  ASSERT_EQ(Manifest().exitCode, 0);
  auto remote = dir_ / "remote.json";
  std::filesystem::copy_file(next_ / "version.json", remote);
  auto pack = [&] {
    return RunTools({"pack", next_.string(), "--from", "1.0.0", "--to", "1.0.1", "-o", out_.string(),
                     "--manifest", remote.string()});
  };
  ASSERT_EQ(pack().exitCode, 0);
  auto added = ReadManifest(remote);
  ASSERT_EQ(added.assets.size(), 3u);
  EXPECT_EQ(added.assets[2].name, "1.0.0_1.0.1.zip");

  WriteFile(next_ / "b.txt", "bravo, changed");
  auto again = pack();
  ASSERT_EQ(again.exitCode, 0) << again.err;
  auto replaced = ReadManifest(remote);
  ASSERT_EQ(replaced.assets.size(), 3u);
  EXPECT_EQ(replaced.assets[2].crc, CrcOf(out_ / "1.0.0_1.0.1.zip"));
  EXPECT_NE(replaced.assets[2].crc, added.assets[2].crc);
  EXPECT_EQ(replaced.resVer, "1.0.1");
}

struct BadInput {
  const char* what;
  std::vector<std::string> args;  // "DIR", "OUT" and "NONE": the files, the output, a missing path
  const char* message;
  const char* packResVer = "1.0.1";  // the resource version in DIR/version.json; empty: no such file
};

class ContentToolsBadInput : public ContentToolsTest, public ::testing::WithParamInterface<BadInput> {
 protected:
  std::string Path(const std::string& arg) {
    if (arg == "DIR") return next_.string();
    if (arg == "OUT") return out_.string();
    if (arg == "NONE") return (dir_ / "none").string();
    return arg;
  }
};

TEST_P(ContentToolsBadInput, IsAnErrorWithANonZeroExitAndNoOutput) {
  const auto& bad = GetParam();
  std::string resVer = bad.packResVer;
  if (!resVer.empty()) {
    ASSERT_EQ(Manifest(resVer).exitCode, 0);
  }
  std::vector<std::string> args;
  for (const auto& arg : bad.args) args.push_back(Path(arg));

  auto result = RunTools(args);
  EXPECT_NE(result.exitCode, 0) << bad.what;
  EXPECT_NE(result.err.find(bad.message), std::string::npos) << bad.what << ": " << result.err;
  EXPECT_FALSE(std::filesystem::exists(out_)) << bad.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentToolsBadInput,
    ::testing::Values(BadInput{"manifest of a missing directory",
                               {"manifest", "NONE", "--app-ver", "1", "--res-ver", "1.0.0", "-o", "OUT"},
                               "manifest: no such directory"},
                      BadInput{"manifest of a path version",
                               {"manifest", "DIR", "--app-ver", "1", "--res-ver", "../x", "-o", "OUT"},
                               "not a plain version text"},
                      BadInput{"pack of a missing directory",
                               {"pack", "NONE", "--from", "1.0.0", "--to", "1.0.1", "-o", "OUT"},
                               "pack: no such directory"},
                      BadInput{"pack without version.json",
                               {"pack", "DIR", "--from", "1.0.0", "--to", "1.0.1", "-o", "OUT"},
                               "no version.json",
                               ""},
                      BadInput{"pack with another version's manifest",
                               {"pack", "DIR", "--from", "1.0.0", "--to", "1.0.1", "-o", "OUT"},
                               "is for resource version \"1.0.2\", not 1.0.1",
                               "1.0.2"},
                      BadInput{"pack from a path",
                               {"pack", "DIR", "--from", "../1.0.0", "--to", "1.0.1", "-o", "OUT"},
                               "not a plain version text"},
                      BadInput{"pack to a path",
                               {"pack", "DIR", "--from", "1.0.0", "--to", "a/b", "-o", "OUT"},
                               "not a plain version text"},
                      BadInput{"pack to a dotted name",
                               {"pack", "DIR", "--from", "1.0.0", "--to", "1..1", "-o", "OUT"},
                               "not a plain version text"},
                      BadInput{"pack into a missing remote manifest",
                               {"pack", "DIR", "--from", "1.0.0", "--to", "1.0.1", "-o", "OUT", "--manifest",
                                "NONE"},
                               "pack: cannot read"}));

// An entry of DIR that neither manifest nor pack may list or carry, and why.
struct StrayEntry {
  const char* what;
  const char* name;
  void (*make)(const std::filesystem::path& entry, const std::filesystem::path& outside);
  const char* reason;
};

class ContentToolsStrayEntry : public ContentToolsTest, public ::testing::WithParamInterface<StrayEntry> {};

TEST_P(ContentToolsStrayEntry, IsNamedAndNothingIsWritten) {
  ASSERT_EQ(Manifest().exitCode, 0);
  const auto& stray = GetParam();
  const auto outside = dir_ / "outside.txt";
  WriteFile(outside, "not part of the content");
  const auto entry = next_ / stray.name;
  stray.make(entry, outside);
  const auto listing = out_ / "version.json";
  const std::vector<std::vector<std::string>> commands = {
      {"manifest", next_.string(), "--app-ver", "2.0.0", "--res-ver", "1.0.1", "-o", listing.string()},
      {"pack", next_.string(), "--from", "1.0.0", "--to", "1.0.1", "-o", out_.string()}};
  for (const auto& command : commands) {
    auto result = RunTools(command);
    EXPECT_NE(result.exitCode, 0) << command[0] << ", " << stray.what;
    EXPECT_NE(result.err.find(command[0] + ": cannot list " + next_.string()), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(stray.reason), std::string::npos)
        << command[0] << ", " << stray.what << ": " << result.err;
    EXPECT_FALSE(std::filesystem::exists(out_)) << command[0] << ", " << stray.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentToolsStrayEntry,
    ::testing::Values(
        StrayEntry{
            "a link to a file outside DIR", "host.txt",
            [](const auto& entry, const auto& outside) { std::filesystem::create_symlink(outside, entry); },
            "host.txt links to "},
        StrayEntry{
            "a relative link out of DIR", "up.txt",
            [](const auto& entry, const auto&) { std::filesystem::create_symlink("../outside.txt", entry); },
            "up.txt links to "},
        StrayEntry{"a dangling link", "gone.txt",
                   [](const auto& entry, const auto&) { std::filesystem::create_symlink("nothing", entry); },
                   "dangling symbolic link: "},
        StrayEntry{"a FIFO", "pipe",
                   [](const auto& entry, const auto&) { ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0); },
                   "pipe is a FIFO, not a regular file"},
        StrayEntry{"a name that is not UTF-8", "caf\xe9.txt",
                   [](const auto& entry, const auto&) { WriteFile(entry, "latin-1 name"); },
                   "caf\\xE9.txt\": the name is not UTF-8"}));

TEST_F(ContentToolsTest, ALinkToAFileInsideDirIsListedUnderItsOwnName) {
  std::filesystem::create_symlink("a.txt", next_ / "alias.txt");
  ASSERT_EQ(Manifest().exitCode, 0);
  auto manifest = ReadManifest(next_ / "version.json");
  ASSERT_EQ(manifest.assets.size(), 3u);
  EXPECT_EQ(manifest.assets[1].name, "alias.txt");
  EXPECT_EQ(manifest.assets[1].crc, manifest.assets[0].crc);
  EXPECT_EQ(manifest.assets[1].size, 22);
}

TEST_F(ContentToolsTest, OwnEarlierOutputInsideDirIsNeitherListedNorPacked) {
  ASSERT_EQ(Manifest().exitCode, 0);
  const auto listing = next_ / "listing.json";
  const auto remote = next_ / "remote.json";
  std::filesystem::copy_file(next_ / "version.json", remote);
  for (int run = 0; run < 2; ++run) {
    auto manifest = RunTools(
        {"manifest", next_.string(), "--app-ver", "2.0.0", "--res-ver", "1.0.1", "-o", listing.string()});
    ASSERT_EQ(manifest.exitCode, 0) << manifest.err;
    auto pack = RunTools({"pack", next_.string(), "--from", "1.0.0", "--to", "1.0.1", "-o", next_.string(),
                          "--manifest", remote.string()});
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
  }
  std::vector<std::string> listed;
  for (const auto& asset : ReadManifest(listing).assets) listed.push_back(asset.name);
  EXPECT_EQ(listed, (std::vector<std::string>{"1.0.0_1.0.1.zip", "a.txt", "b.txt", "remote.json"}))
      << "the pack and the remote manifest are other output: listed; the listing itself is not";
  EXPECT_EQ(apptest::CommandOutput("unzip -Z1 " + (next_ / "1.0.0_1.0.1.zip").string()),
            "a.txt\nb.txt\nlisting.json\nversion.json\n");
}

}  // namespace

namespace {

TEST(CrcCommand, PrintsCrcSizeAndPathPerFileAndFailsOnAMissingOne) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "abc.txt", "abc");
  testsupport::WriteFile(dir / "empty.bin", "");
  auto ok = apptest::RunTools({"crc", (dir / "abc.txt").string(), (dir / "empty.bin").string()});
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(ok.out,
            "3635344512 3 " + (dir / "abc.txt").string() + "\n0 0 " + (dir / "empty.bin").string() + "\n");

  auto missing = apptest::RunTools({"crc", (dir / "abc.txt").string(), (dir / "nope").string()});
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_EQ(missing.out, "3635344512 3 " + (dir / "abc.txt").string() + "\n")
      << "the other files still print";
  EXPECT_NE(missing.err.find("nope"), std::string::npos) << missing.err;
}

}  // namespace

namespace {

TEST(CrcCommand, FileReportingNoSizeGivesTheCrcAndSizeOfWhatItHolds) {
  // python's zlib as an independent reader: the manifest CRC is the standard CRC of the reversed bytes.
  const std::string path = "/proc/version";
  auto expected = apptest::CommandOutput("python3 -c \"import zlib; d = open('" + path +
                                         "', 'rb').read(); print(zlib.crc32(d[::-1]), len(d), end='')\"");
  ASSERT_FALSE(expected.empty());
  auto result = apptest::RunTools({"crc", path});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, expected + " " + path + "\n");
}

}  // namespace
