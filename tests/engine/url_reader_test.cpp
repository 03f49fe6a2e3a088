/*
 * Reads local files through UrlReader and checks that a result appears only once a frame has run,
 * even when the workers have already finished. Plain paths and file locations succeed; a missing
 * file, a directory and an http address each end with their own error text and no data.
 */
#include "engine/url_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/engine_fixture.h"

namespace engine {
namespace {

class UrlReaderTest : public testsupport::EngineTest {
 protected:
  UrlReaderTest() {
    testsupport::WriteFile(shipped_ / "lua_scripts.unity3d", "shipped bytes");
    testsupport::WriteFile(persistent_ / "lua_scripts.unity3d", "downloaded bytes");
    // An empty file and a failed read both give empty data, so only the error tells them apart.
    testsupport::WriteFile(shipped_ / "empty.unity3d", "");
  }
};

TEST_F(UrlReaderTest, ReadsLocalLocationsOnALaterFrame) {
  const auto missing = (shipped_ / "missing.unity3d").string();
  struct Case {
    std::string url;
    std::string data;
    std::string error;
  } cases[] = {
      {"file://" + (persistent_ / "lua_scripts.unity3d").string(), "downloaded bytes", ""},
      {(shipped_ / "lua_scripts.unity3d").string(), "shipped bytes", ""},
      {(shipped_ / "empty.unity3d").string(), "", ""},
      {missing, "", "cannot read " + missing + ": No such file or directory"},
      {"file://" + shipped_.string(), "", "cannot read " + shipped_.string() + ": not a file"},
      {"http://127.0.0.1/a.unity3d", "", "cannot read http://127.0.0.1/a.unity3d: not a local location"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    UrlReader reader(c.url);
    // With the read already over, only the frame still to come can keep isDone false.
    engine().workers().WaitUntilIdle();
    EXPECT_FALSE(reader.isDone()) << "done only when a frame brings it to the main thread";
    Frame();
    ASSERT_TRUE(reader.isDone());
    EXPECT_EQ(reader.data(), c.data);
    EXPECT_EQ(reader.error(), c.error);
  }
}

}  // namespace
}  // namespace engine
