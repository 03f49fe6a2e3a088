#include <gtest/gtest.h>

#include "engine/java_object.h"

namespace {

using engine::JavaClass;
using engine::JavaObject;

// Bytes the calling thread has allocated on the Java heap so far.
long long AllocatedOnThisThread() {
  static const JavaObject threads =
      JavaClass("java.lang.management.ManagementFactory").CallStatic<JavaObject>("getThreadMXBean");
  return threads.Call<long long>("getCurrentThreadAllocatedBytes");
}

TEST(JavaFootprint, TheVmStartsWithASmallHeap) {
  JavaObject runtime = JavaClass("java.lang.Runtime").CallStatic<JavaObject>("getRuntime");
  EXPECT_LE(runtime.Call<long long>("totalMemory"), 16LL << 20);
}

// A call made every frame must not leave garbage on the Java heap: at frames back to back that
// grows the heap by megabytes a second.
TEST(JavaFootprint, RepeatedCallsAllocateNothingOnTheJavaHeap) {
  JavaClass math("java.lang.Math");
  JavaClass system("java.lang.System");
  math.CallStatic<int>("abs", -1);  // the first calls find and cache the methods
  system.CallStatic<long long>("nanoTime");
  AllocatedOnThisThread();
  constexpr int kCalls = 10000;
  long long before = AllocatedOnThisThread();
  for (int i = 0; i < kCalls; ++i) {
    ASSERT_EQ(math.CallStatic<int>("abs", -i), i);
    system.CallStatic<long long>("nanoTime");
  }
  long long allocated = AllocatedOnThisThread() - before;
  EXPECT_LT(allocated, kCalls) << "bytes allocated by " << 2 * kCalls << " calls";
}

}  // namespace
