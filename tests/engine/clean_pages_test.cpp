#include "engine/clean_pages.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/resident_mappings.h"
#include "support/temp_dir.h"

namespace {

constexpr std::size_t kSize = 64 << 10;

std::size_t ResidentAt(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  for (const auto& mapping : engine::ReadResidentMappings())
    if (mapping.begin <= at && at < mapping.end) return mapping.resident;
  return 0;
}

// Sums every byte, so that each page is read.
unsigned Touch(const char* data) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < kSize; ++i) sum += static_cast<unsigned char>(data[i]);
  return sum;
}

enum class Shape { ReadOnly, WrittenThenReadOnly, Writable };

struct Case {
  const char* name;
  Shape shape;
  bool named;    // the predicate names the file
  bool dropped;  // its pages leave the resident set
};

class CleanPages : public testing::TestWithParam<Case> {};

TEST_P(CleanPages, OnlyUnwrittenReadOnlyPagesOfTheNamedFilesAreLetGo) {
  const Case& c = GetParam();
  testsupport::TempDir dir;
  const auto file = dir / "pages.bin";
  testsupport::WriteFile(file, std::string(kSize, 'f'));
  int fd = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const int protection = c.shape == Shape::ReadOnly ? PROT_READ : PROT_READ | PROT_WRITE;
  auto* data = static_cast<char*>(::mmap(nullptr, kSize, protection, MAP_PRIVATE, fd, 0));
  ::close(fd);
  ASSERT_NE(data, MAP_FAILED);
  if (c.shape != Shape::ReadOnly) data[0] = 'w';  // a page of its own now, not the file's
  if (c.shape == Shape::WrittenThenReadOnly) {
    ASSERT_EQ(::mprotect(data, kSize, PROT_READ), 0);
  }
  const unsigned sum = Touch(data);
  ASSERT_EQ(ResidentAt(data), kSize);

  engine::DropCleanFilePages([&](const std::string& path) { return c.named && path == file.string(); });

  EXPECT_EQ(ResidentAt(data), c.dropped ? 0 : kSize);
  EXPECT_EQ(Touch(data), sum) << "the content changed";
  EXPECT_EQ(data[0], c.shape == Shape::ReadOnly ? 'f' : 'w');
  ::munmap(data, kSize);
}

INSTANTIATE_TEST_SUITE_P(Mappings, CleanPages,
                         testing::Values(Case{"ReadOnly", Shape::ReadOnly, true, true},
                                         Case{"NotNamed", Shape::ReadOnly, false, false},
                                         Case{"WrittenThenReadOnly", Shape::WrittenThenReadOnly, true, false},
                                         Case{"Writable", Shape::Writable, true, false}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
