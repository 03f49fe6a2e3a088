// `mo dump` of a catalogue whose entries all share the same ill-formed bytes, as a user runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/address_sanitizer.h"
#include "localization/mo_fixtures.h"

namespace {

// Peak resident set of `cardshell mo dump FILE`, in kilobytes; its output is thrown away.
long DumpPeakKilobytes(const testsupport::TempDir& dir, const std::string& file) {
  auto figure = dir / "rss.txt";
  std::string command = "/usr/bin/time -f %M -o " + figure.string() + " " + CARDSHELL_EXE + " mo dump " +
                        file + " >/dev/null 2>" + (dir / "err.txt").string();
  EXPECT_EQ(std::system(command.c_str()), 0) << testsupport::ReadFile(dir / "err.txt");
  return std::atol(testsupport::ReadFile(figure).c_str());
}

TEST(MoDumpMemory, EntriesSharingTheWholeFileStayNearTheSizeOfTheFile) {
#if CARDSHELL_ADDRESS_SANITIZER
  // The sanitizer's allocator holds freed blocks back for a while, so its peak is not the code's.
  GTEST_SKIP() << "peak memory is measured in the build without AddressSanitizer";
#endif
  testsupport::TempDir dir;
  constexpr std::size_t kSize = 83 * 1024;
  testsupport::WriteFile(dir / "small.mo", testsupport::BuildMo({{"a", "b"}}));
  testsupport::WriteFile(dir / "shared.mo", testsupport::SharedBytesCatalogue(400, kSize));
  long baseline = DumpPeakKilobytes(dir, (dir / "small.mo").string());
  long shared = DumpPeakKilobytes(dir, (dir / "shared.mo").string());
  ASSERT_GT(baseline, 0);
  // Every translation decodes to three times the file; holding them all would take 100 MB.
  EXPECT_LT(shared - baseline, static_cast<long>(40 * kSize / 1024)) << "peak " << shared << " kB";
}

}  // namespace
