#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/directory_source.h"
#include "engine/zip_source.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

class ByteSourceTest : public ::testing::Test {
 protected:
  // An archive made by Info-ZIP from `root_`'s files, read back into memory.
  std::string Zip(const std::string& options = "") {
    auto archive = dir_ / "out.zip";
    fs::remove(archive);
    Shell("cd '" + root_.string() + "' && zip -q -r " + options + " '" + archive.string() + "' .");
    return ReadFile(archive);
  }

  testsupport::TempDir dir_;
  fs::path root_ = dir_ / "root";
};

TEST_F(ByteSourceTest, ADirectoryAndAnArchiveOfItAnswerAlike) {
  std::string big(300000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7919 % 251);
  WriteFile(root_ / "version.json", "{}");
  WriteFile(root_ / "Android" / "lua.unity3d", big);
  WriteFile(root_ / "empty", "");
  DirectorySource directory(root_);
  ZipSource zip(Zip());
  for (const ByteSource* source :
       {static_cast<const ByteSource*>(&directory), static_cast<const ByteSource*>(&zip)}) {
    EXPECT_EQ(source->Read("version.json"), "{}");
    EXPECT_EQ(source->Read("Android/lua.unity3d"), big);
    EXPECT_EQ(source->Size("Android/lua.unity3d"), big.size());
    EXPECT_EQ(source->Read("empty"), "");
    EXPECT_TRUE(source->Exists("empty"));
    for (const char* absent : {"missing", "Android", "Android/", "../root/version.json", "/version.json",
                               "Android//lua.unity3d", ""}) {
      EXPECT_FALSE(source->Exists(absent)) << absent;
      EXPECT_EQ(source->Read(absent), std::nullopt) << absent;
      EXPECT_EQ(source->Size(absent), std::nullopt) << absent;
    }
  }
  EXPECT_EQ(zip.Names(), (std::vector<std::string>{"Android/lua.unity3d", "empty", "version.json"}));
}

TEST_F(ByteSourceTest, ADirectoryFollowsNoLinkOutOfItsRoot) {
  WriteFile(dir_ / "secret", "outside");
  WriteFile(root_ / "inside", "in");
  fs::create_symlink(dir_ / "secret", root_ / "out-link");
  fs::create_symlink(root_ / "inside", root_ / "in-link");
  DirectorySource source(root_);
  EXPECT_EQ(source.Read("out-link"), std::nullopt);
  EXPECT_EQ(source.Read("in-link"), "in");
}

TEST_F(ByteSourceTest, ArchiveEntriesThatWouldLeaveTheRootAreNotListed) {
  // Info-ZIP will not store such names; Python's zipfile writes them as given.
  auto archive = dir_ / "evil.zip";
  Shell(
      "python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); "
      "[z.writestr(n, 'x') for n in ('../up', '/abs', 'a/../../b', 'ok')]; z.close()\" '" +
      archive.string() + "'");
  ZipSource zip(ReadFile(archive));
  EXPECT_EQ(zip.Names(), std::vector<std::string>{"ok"});
}

TEST_F(ByteSourceTest, DamagedArchivesAndEntriesAreClearErrors) {
  std::string data(100000, 'a');
  WriteFile(root_ / "data.txt", data);
  auto good = Zip();
  EXPECT_THROW(ZipSource("not an archive"), std::runtime_error);
  EXPECT_THROW(ZipSource(""), std::runtime_error);
  EXPECT_THROW(ZipSource(good.substr(0, good.size() / 2)), std::runtime_error);  // no directory

  // The compressed data changed inside the archive: the directory reads, the entry does not.
  auto damaged = good;
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned char>(good[at]) | static_cast<unsigned char>(good[at + 1]) << 8;
  };
  std::size_t dataStart = 30 + u16(26) + u16(28);  // past the first local header, its name and extra field
  damaged[dataStart + 10] ^= 0x55;
  ZipSource zip(damaged, "lua.unity3d");
  try {
    zip.Read("data.txt");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "lua.unity3d: entry \"data.txt\" is damaged");
  }
}

TEST_F(ByteSourceTest, EncryptedEntriesAreRefused) {
  WriteFile(root_ / "secret.txt", "text");
  ZipSource zip(Zip("-P password"));
  EXPECT_TRUE(zip.Exists("secret.txt"));
  EXPECT_THROW(zip.Read("secret.txt"), std::runtime_error);
}

}  // namespace
}  // namespace engine
