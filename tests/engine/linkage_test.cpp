#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "support/loaded_objects.h"

namespace {

// The core (and so every library that needs only it) runs without the backends' libraries: no
// libcurl or OpenSSL of the web client, no JVM of the Java bridge.
TEST(EngineLinkage, TheCoreLoadsNoneOfTheBackendsLibraries) {
  engine::Engine::Get();  // the core is linked and in use, not dropped by the linker
  const auto loaded = testsupport::LoadedObjects();
  ASSERT_FALSE(loaded.empty());
  for (const char* library : {"libjvm", "libjava", "libcurl", "libssl", "libcrypto"})
    for (const auto& name : loaded) EXPECT_EQ(name.find(library), std::string::npos) << name;
}

}  // namespace
