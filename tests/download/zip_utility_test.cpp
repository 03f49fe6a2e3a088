#include "download/ZipUtility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "download/Zip.h"
#include "engine/log.h"
#include "engine/object.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using Runtime::ZipUtility;

struct Host : engine::Component {};

struct Report {
  float progress;
  bool isCompleted;
};

void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string Pattern(std::size_t size, char seed) {
  std::string data(size, '\0');
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(seed + (i * i) % 251);
  return data;
}

class ZipUtilityTest : public testsupport::EngineTest {
 protected:
  ZipUtilityTest() { fs::create_directories(out_); }

  ZipUtility::UnzipProgressFunc Recorder() {
    return [this](float progress, bool done) { reports_.push_back({progress, done}); };
  }

  engine::RoutineHandle StartUnZip(const fs::path& archive, bool withReports = true) {
    return host_->StartCoroutine(
        ZipUtility::UnZip(archive.string(), out_.string(), withReports ? Recorder() : nullptr));
  }

  // Awaits the unpacking task from a routine to its end: what it threw at the routine, if anything.
  std::optional<std::string> AwaitUnpack(const fs::path& archive) {
    std::optional<std::string> thrown;
    bool wentOn = false;
    auto parent = [&]() -> engine::Routine {
      try {
        co_await ZipUtility::Unpack(archive.string(), out_.string(), Recorder());
      } catch (const std::exception& e) {
        thrown = e.what();
      }
      wentOn = true;
    };
    Finish(host_->StartCoroutine(parent()));
    EXPECT_TRUE(wentOn);
    return thrown;
  }

  // Runs frames until the routine ends (a few more than the archive could need).
  void Finish(const engine::RoutineHandle& routine) {
    for (int i = 0; i < 20 && !routine.IsDone(); ++i) Frame();
    ASSERT_TRUE(routine.IsDone());
  }

  bool LoggedError(const std::string& text) const {
    for (const auto& line : log_.Texts(engine::LogLevel::Error))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // Builds an archive with the zip tool from files made in a fresh folder.
  fs::path ZipTool(const std::string& name, const std::string& options, const std::vector<std::string>& files,
                   const std::vector<std::string>& emptyDirs = {}) {
    fs::path src = dir_ / (name + ".src");
    for (const auto& file : files) {
      fs::create_directories((src / file).parent_path());
      testsupport::WriteFile(src / file, Pattern(file.size() * 40000, file[0]));
    }
    std::string list;
    for (const auto& file : files) list += " '" + file + "'";
    for (const auto& empty : emptyDirs) {
      fs::create_directories(src / empty);
      list += " '" + empty + "'";
    }
    fs::path archive = dir_ / name;
    Shell("cd " + Quoted(src) + " && zip -q " + options + " " + Quoted(archive) + list);
    return archive;
  }

  engine::LogCapture log_;
  Host* host_ = engine::GameObject::Create("Unzip")->AddComponent<Host>();
  fs::path out_ = dir_ / "out";
  std::vector<Report> reports_;
};

TEST_F(ZipUtilityTest, UnpacksOneEntryPerFrame) {
  fs::path archive = ZipTool("pack.zip", "-D", {"x.bin", "d/y.bin"});

  auto routine = StartUnZip("  " + archive.string() + " \n");
  EXPECT_TRUE(fs::exists(out_ / "x.bin"));
  EXPECT_FALSE(fs::exists(out_ / "d"));
  EXPECT_EQ(reports_.size(), 1u);

  Frame();
  EXPECT_EQ(testsupport::ReadFile(out_ / "d" / "y.bin"), Pattern(7 * 40000, 'd'));
  EXPECT_EQ(reports_.size(), 2u);
  EXPECT_FALSE(routine.IsDone());

  Frame();
  EXPECT_TRUE(routine.IsDone());
  EXPECT_EQ(testsupport::ReadFile(out_ / "x.bin"), Pattern(5 * 40000, 'x'));
  ASSERT_EQ(reports_.size(), 2u);
  EXPECT_GT(reports_[0].progress, 0.f);
  EXPECT_LE(reports_[0].progress, reports_[1].progress);
  EXPECT_LT(reports_[1].progress, 1.f);
  EXPECT_TRUE(log_.Texts(engine::LogLevel::Error).empty());
}

TEST_F(ZipUtilityTest, TheUnpackingTaskEndsNormallyOnAWholeArchiveWithTheSameReports) {
  fs::path archive = ZipTool("pack.zip", "-D", {"x.bin", "d/y.bin"});
  Finish(StartUnZip(archive));
  auto byRoutine = reports_;
  fs::remove_all(out_);
  fs::create_directories(out_);
  reports_.clear();
  EXPECT_EQ(AwaitUnpack(archive), std::nullopt);
  EXPECT_EQ(testsupport::ReadFile(out_ / "d" / "y.bin"), Pattern(7 * 40000, 'd'));
  ASSERT_EQ(reports_.size(), byRoutine.size());
  for (std::size_t i = 0; i < reports_.size(); ++i) EXPECT_EQ(reports_[i].progress, byRoutine[i].progress);
  EXPECT_TRUE(log_.Texts(engine::LogLevel::Error).empty());
}

TEST_F(ZipUtilityTest, TrailingDirectoryKeepsCompletionFalse) {
  fs::path archive = ZipTool("dir.zip", "", {"x.bin"}, {"e"});
  auto routine = StartUnZip(archive);
  Finish(routine);
  EXPECT_TRUE(fs::is_directory(out_ / "e"));
  ASSERT_EQ(reports_.size(), 2u);
  for (const auto& report : reports_) EXPECT_FALSE(report.isCompleted) << report.progress;
  EXPECT_LE(reports_[0].progress, reports_[1].progress);
}

TEST_F(ZipUtilityTest, WorksWithoutProgressFunction) {
  fs::path archive = ZipTool("quiet.zip", "", {"a.txt", "b/c.txt"});
  Finish(StartUnZip(archive, false));
  EXPECT_TRUE(fs::exists(out_ / "a.txt"));
  EXPECT_TRUE(fs::exists(out_ / "b" / "c.txt"));
}

// Entry names that would leave the output directory, or name one file two ways, written by our
// own archive writer.
TEST_F(ZipUtilityTest, RefusesEntriesThatLeaveTheOutputDirectory) {
  fs::path outside = dir_ / "outside";
  fs::create_directories(outside);
  testsupport::WriteFile(dir_ / "good.txt", "good");
  testsupport::WriteFile(dir_ / "evil.txt", "evil");
  testsupport::WriteFile(dir_ / "after.txt", "after");
  const std::vector<std::string> prefixes = {"../", "d/../../", "..\\", (outside / "").string(),
                                             "C:/", "./../",    "d//",  "d\\"};
  for (std::size_t i = 0; i < prefixes.size(); ++i) {
    SCOPED_TRACE(prefixes[i]);
    fs::path archive = dir_ / ("slip" + std::to_string(i) + ".zip");
    Runtime::Zip zip;
    zip.Open(archive.string());
    zip.AddFile((dir_ / "good.txt").string(), "");
    zip.AddFile((dir_ / "evil.txt").string(), prefixes[i]);
    zip.AddFile((dir_ / "after.txt").string(), "");
    zip.Close();

    fs::remove_all(out_);
    fs::create_directories(out_);
    fs::remove(dir_ / "evil.txt");
    log_.Clear();
    Finish(StartUnZip(archive));
    EXPECT_TRUE(LoggedError("refused entry"));
    EXPECT_TRUE(fs::exists(out_ / "good.txt"));
    EXPECT_FALSE(fs::exists(out_ / "after.txt"));  // unpacking stopped at the bad entry
    EXPECT_FALSE(fs::exists(dir_ / "evil.txt"));
    EXPECT_TRUE(fs::is_empty(outside));
    testsupport::WriteFile(dir_ / "evil.txt", "evil");
  }
}

enum class Damage { NotAZip, Empty, Truncated, BadDeflate, StoredByteChanged, Missing };

class DamagedArchiveTest : public ZipUtilityTest, public ::testing::WithParamInterface<Damage> {
 protected:
  // One entry of compressible text, deflated or stored, damaged as the case says.
  fs::path DamagedArchive();
};

fs::path DamagedArchiveTest::DamagedArchive() {
  fs::path archive = ZipTool("good.zip", GetParam() == Damage::StoredByteChanged ? "-0" : "-9", {"text.txt"});
  std::string bytes = testsupport::ReadFile(archive);
  const std::size_t dataStart = 30 + 8;  // local header and the name "text.txt"
  switch (GetParam()) {
    case Damage::NotAZip:
      bytes = "this is not an archive, just some text\n";
      break;
    case Damage::Empty:
      bytes.clear();
      break;
    case Damage::Truncated:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::BadDeflate:
    case Damage::StoredByteChanged:
      for (std::size_t i = dataStart + 8; i < dataStart + 40; ++i) bytes[i] = static_cast<char>(~bytes[i]);
      break;
    case Damage::Missing:
      fs::remove(archive);
      break;
  }
  if (GetParam() != Damage::Missing) testsupport::WriteFile(archive, bytes);
  return archive;
}

TEST_P(DamagedArchiveTest, EndsWithAnErrorAndLeavesNoHalfFile) {
  fs::path archive = DamagedArchive();
  Finish(StartUnZip(archive));
  EXPECT_TRUE(LoggedError("UnZip: ")) << ::testing::PrintToString(log_.Texts(engine::LogLevel::Error));
  EXPECT_FALSE(fs::exists(out_ / "text.txt"));
  EXPECT_TRUE(reports_.empty());
}

TEST_P(DamagedArchiveTest, TheUnpackingTaskThrowsTheErrorAtItsCaller) {
  fs::path archive = DamagedArchive();
  auto thrown = AwaitUnpack(archive);
  ASSERT_TRUE(thrown.has_value());
  EXPECT_TRUE(thrown->starts_with("UnZip: ")) << *thrown;
  EXPECT_TRUE(log_.Texts(engine::LogLevel::Error).empty()) << "the caller handled it";
  EXPECT_FALSE(fs::exists(out_ / "text.txt"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedArchiveTest,
                         ::testing::Values(Damage::NotAZip, Damage::Empty, Damage::Truncated,
                                           Damage::BadDeflate, Damage::StoredByteChanged, Damage::Missing));

TEST_F(ZipUtilityTest, MissingOutputDirectoryIsAnError) {
  fs::path archive = ZipTool("a.zip", "", {"a.txt"});
  fs::remove_all(out_);
  Finish(StartUnZip(archive));
  EXPECT_TRUE(LoggedError("no output directory"));
  EXPECT_FALSE(fs::exists(out_));
}

std::set<std::string> EntryNames(const fs::path& archive, const fs::path& listing) {
  Shell("unzip -Z1 " + Quoted(archive) + " > " + Quoted(listing));
  std::istringstream lines(testsupport::ReadFile(listing));
  std::set<std::string> names;
  for (std::string line; std::getline(lines, line);) names.insert(line);
  return names;
}

TEST_F(ZipUtilityTest, PacksWithRelativeNamesAndOptionalRoot) {
  fs::path src = dir_ / "content";
  fs::create_directories(src / "sub" / "deeper");
  testsupport::WriteFile(src / "a.txt", "alpha");
  testsupport::WriteFile(src / "sub" / "b.txt", Pattern(300000, 'b'));
  testsupport::WriteFile(src / "sub" / "deeper" / "c.txt", "");

  ZipUtility::Zip(src.string(), (dir_ / "plain.zip").string());
  ZipUtility::ZipWithRoot(src.string() + "/", (dir_ / "root.zip").string());
  Shell("unzip -tq " + Quoted(dir_ / "plain.zip") + " > /dev/null");
  EXPECT_EQ(EntryNames(dir_ / "plain.zip", dir_ / "plain.txt"),
            (std::set<std::string>{"a.txt", "sub/b.txt", "sub/deeper/c.txt"}));
  EXPECT_EQ(EntryNames(dir_ / "root.zip", dir_ / "root.txt"),
            (std::set<std::string>{"content/a.txt", "content/sub/b.txt", "content/sub/deeper/c.txt"}));

  Finish(StartUnZip(dir_ / "root.zip"));
  EXPECT_EQ(testsupport::ReadFile(out_ / "content" / "sub" / "b.txt"), Pattern(300000, 'b'));
  EXPECT_EQ(testsupport::ReadFile(out_ / "content" / "a.txt"), "alpha");
  EXPECT_TRUE(fs::exists(out_ / "content" / "sub" / "deeper" / "c.txt"));
}

TEST_F(ZipUtilityTest, FailedAddLeavesTheArchiveUsable) {
  testsupport::WriteFile(dir_ / "one.txt", "one");
  Runtime::Zip zip;
  zip.Open((dir_ / "partial.zip").string());
  zip.AddFile((dir_ / "one.txt").string(), "p/");
  EXPECT_THROW(zip.AddFile((dir_ / "missing.txt").string(), ""), std::runtime_error);
  zip.Close();
  EXPECT_EQ(EntryNames(dir_ / "partial.zip", dir_ / "partial.txt"), (std::set<std::string>{"p/one.txt"}));
}

TEST_F(ZipUtilityTest, NamesBeyondAsciiAreMarkedUtf8ForOtherReaders) {
  for (const char* name : {"plain.txt", "caf\xC3\xA9.txt", "\xE7\xA1\xAE\xE5\xAE\x9A.bin"})
    testsupport::WriteFile(dir_ / "names" / name, name);
  ZipUtility::Zip((dir_ / "names").string(), (dir_ / "names.zip").string());
  // python's zipfile decodes a name as UTF-8 only when bit 11 is set, else as code page 437.
  Shell(
      "python3 -c \"import zipfile, sys; "
      "print('\\n'.join(sorted('%d %s' % (i.flag_bits >> 11 & 1, i.filename) "
      "for i in zipfile.ZipFile(sys.argv[1]).infolist())))\" " +
      Quoted(dir_ / "names.zip") + " > " + Quoted(dir_ / "names.txt"));
  EXPECT_EQ(testsupport::ReadFile(dir_ / "names.txt"),
            "0 plain.txt\n1 caf\xC3\xA9.txt\n1 \xE7\xA1\xAE\xE5\xAE\x9A.bin\n");
  Finish(StartUnZip(dir_ / "names.zip"));
  EXPECT_EQ(testsupport::ReadFile(out_ / "caf\xC3\xA9.txt"), "caf\xC3\xA9.txt");
}

TEST_F(ZipUtilityTest, PackingAMissingDirectoryThrows) {
  EXPECT_THROW(ZipUtility::Zip((dir_ / "nowhere").string(), (dir_ / "x.zip").string()), std::runtime_error);
}

TEST_F(ZipUtilityTest, DirectoryNameNormalisesExistingDirectoriesOnly) {
  fs::create_directories(dir_ / "a" / "b");
  testsupport::WriteFile(dir_ / "a" / "file.txt", "");
  const std::string base = dir_.path().string();
  EXPECT_EQ(ZipUtility::GetDirectoryName(base + "\\a\\b"), base + "/a/b");
  EXPECT_EQ(ZipUtility::GetDirectoryName(base + "/a"), base + "/a");
  EXPECT_EQ(ZipUtility::GetDirectoryName(base + "/a/file.txt"), "");
  EXPECT_EQ(ZipUtility::GetDirectoryName(base + "/missing"), "");
}

}  // namespace
