#include "engine/java_host_jar.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(HostJar, IsTheNearestShareCardshellAboveTheExecutable) {
  testsupport::TempDir dir;
  const auto jar = [&](const std::string& top) { return dir / (top + "share/cardshell/cardshell-host.jar"); };
  testsupport::WriteFile(jar("outer/"), "jar");
  testsupport::WriteFile(jar("outer/prefix/"), "jar");
  fs::create_directories(dir / "outer/prefix/bin");
  fs::create_directories(dir / "outer/tree/src/app");
  fs::create_directories(dir / "elsewhere/bin");

  EXPECT_EQ(engine::FindHostJarAbove(dir / "outer/prefix/bin/cardshell"), jar("outer/prefix/"));
  EXPECT_EQ(engine::FindHostJarAbove(dir / "outer/tree/src/app/cardshell"), jar("outer/"));
  // A folder named like the jar is not one.
  fs::create_directories(dir / "elsewhere/share/cardshell/cardshell-host.jar");
  EXPECT_EQ(engine::FindHostJarAbove(dir / "elsewhere/bin/cardshell"), fs::path());
}

}  // namespace
