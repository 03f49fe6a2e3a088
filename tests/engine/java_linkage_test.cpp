#include <gtest/gtest.h>

#include <string>

#include "engine/java_object.h"
#include "support/loaded_objects.h"

namespace {

bool JvmLoaded() {
  for (const auto& name : testsupport::LoadedObjects())
    if (name.find("libjvm") != std::string::npos) return true;
  return false;
}

// Linking the bridge costs a process nothing until it calls into Java: the JVM's library is
// opened on that first call.
TEST(JavaLinkage, TheJvmLibraryIsLoadedOnTheBridgesFirstUse) {
  EXPECT_FALSE(JvmLoaded()) << "loaded at start";
  EXPECT_EQ(engine::JavaClass("java.lang.Integer").CallStatic<int>("parseInt", "7"), 7);
  EXPECT_TRUE(JvmLoaded());
}

}  // namespace
