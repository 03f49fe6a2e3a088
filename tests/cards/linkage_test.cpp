#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/loaded_objects.h"

namespace {

// The evaluator needs nothing but the standard library: none of the engine's libraries (the JVM
// least of all) is loaded with it.
TEST(CardsLinkage, NoneOfTheEnginesLibrariesIsLoaded) {
  const auto loaded = testsupport::LoadedObjects();
  ASSERT_FALSE(loaded.empty());
  for (const char* library : {"libjvm", "libcurl", "libssl", "libcrypto", "libminizip", "libz.", "liblua"})
    for (const auto& name : loaded) EXPECT_EQ(name.find(library), std::string::npos) << name;
}

}  // namespace
