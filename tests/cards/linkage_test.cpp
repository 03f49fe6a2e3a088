#include <gtest/gtest.h>
#include <link.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> LoadedObjects() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

// The evaluator needs nothing but the standard library: none of the engine's libraries (the JVM
// least of all) is loaded with it.
TEST(CardsLinkage, NoneOfTheEnginesLibrariesIsLoaded) {
  const auto loaded = LoadedObjects();
  ASSERT_FALSE(loaded.empty());
  for (const char* library : {"libjvm", "libcurl", "libssl", "libcrypto", "libminizip", "libz.", "liblua"})
    for (const auto& name : loaded) EXPECT_EQ(name.find(library), std::string::npos) << name;
}

}  // namespace
