#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jvmti.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/address_sanitizer.h"
#include "engine/java_object.h"
#include "engine/resident_mappings.h"

namespace {

using engine::JavaClass;
using engine::JavaObject;

// Bytes the calling thread has allocated on the Java heap so far.
long long AllocatedOnThisThread() {
  static const JavaObject threads =
      JavaClass("java.lang.management.ManagementFactory").CallStatic<JavaObject>("getThreadMXBean");
  return threads.Call<long long>("getCurrentThreadAllocatedBytes");
}

// The signatures ("Ljava/lang/Object;") of every class the VM has loaded, asked through JVMTI, which
// loads nothing itself.
std::vector<std::string> LoadedClasses() {
  // The bridge opened the JVM's library for the whole process (it is not linked).
  auto created =
      reinterpret_cast<jint (*)(JavaVM**, jsize, jsize*)>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
  JavaVM* vm = nullptr;
  jsize count = 0;
  jvmtiEnv* jvmti = nullptr;
  if (!created || created(&vm, 1, &count) != JNI_OK || count != 1 ||
      vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK)
    return {};
  jint total = 0;
  jclass* classes = nullptr;
  std::vector<std::string> names;
  if (jvmti->GetLoadedClasses(&total, &classes) != JVMTI_ERROR_NONE) return names;
  for (jint i = 0; i < total; ++i) {
    char* signature = nullptr;
    if (jvmti->GetClassSignature(classes[i], &signature, nullptr) == JVMTI_ERROR_NONE) {
      names.emplace_back(signature);
      jvmti->Deallocate(reinterpret_cast<unsigned char*>(signature));
    }
  }
  jvmti->Deallocate(reinterpret_cast<unsigned char*>(classes));
  jvmti->DisposeEnvironment();
  return names;
}

// The process's resident bytes, all mappings.
std::size_t Resident() {
  std::size_t total = 0;
  for (const auto& mapping : engine::ReadResidentMappings()) total += mapping.resident;
  return total;
}

// The resident bytes of the mappings of the file named `name` (its last path component).
std::size_t ResidentOf(const std::string& name) {
  std::size_t total = 0;
  for (const auto& mapping : engine::ReadResidentMappings())
    if (mapping.path.size() >= name.size() + 1 &&
        mapping.path.compare(mapping.path.size() - name.size() - 1, std::string::npos, "/" + name) == 0)
      total += mapping.resident;
  return total;
}

// What a boot asks of the host layer: the runner's dialog check every frame, the SDK's modules
// and a recorded call.
void CallLikeABoot() {
  engine::JavaClass host("com.cardshell.host.HostControl");
  for (int frame = 0; frame < 2000; ++frame) host.CallStatic<int>("openDialogCount");
  engine::JavaClass("com.example.zanusdk_android.ZanuSDK")
      .CallStatic<JavaObject>("getInstance")
      .Call<JavaObject>("GetZanuSDK", "ZanuSDKAuthGoogle");
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Every class loaded costs the process its metadata and the VM's code that loads it: the host
// layer uses no lambda (the first loads some 90 classes of method handles and a bytecode
// generator), no invokedynamic string concatenation, and starts no executor it does not use.
TEST(JavaFootprint, TheHostLayersCallsLoadNoLambdaOrExecutorMachinery) {
  CallLikeABoot();
  const auto classes = LoadedClasses();
  ASSERT_FALSE(classes.empty());
  for (const auto& name : classes) {
    const bool machinery =
        StartsWith(name, "Ljava/lang/invoke/LambdaForm$MH") || name.find("$$Lambda$") != std::string::npos ||
        name == "Ljava/lang/invoke/LambdaMetafactory;" || name == "Ljava/util/concurrent/ThreadPoolExecutor;";
    EXPECT_FALSE(machinery) << name;
  }
  EXPECT_LE(classes.size(), 680u) << "classes loaded (arrays included)";
}

// Starting the VM reads code and data of its libraries that the bridge's calls never touch again:
// those clean pages leave the resident set once the VM runs; what the calls use comes back.
TEST(JavaFootprint, TheVmAddsLittleToTheResidentSet) {
  if (CARDSHELL_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer's allocator and shadow memory";
  const std::size_t before = Resident();
  CallLikeABoot();
  const std::size_t added = Resident() - before;
  EXPECT_LE(ResidentOf("libjvm.so"), 8u << 20) << "resident bytes of libjvm.so";
  EXPECT_LE(added, 20u << 20) << "resident bytes the VM added";
}

// The process's peak resident set so far ("VmHWM"), in bytes.
std::size_t PeakResident() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  return 0;
}

// The VM's start is when its share of the process peaks: the pages of its library that the opening
// read for relocations leave the resident set before the VM starts.
TEST(JavaFootprint, TheVmsStartRaisesThePeakLittle) {
  if (CARDSHELL_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer's allocator and shadow memory";
  const std::size_t before = Resident(), peakBefore = PeakResident();
  engine::StartJava();
  const std::size_t peak = PeakResident();
  ASSERT_GE(peak, std::max(before, peakBefore));
  EXPECT_LE(peak - before, 22u << 20) << "the peak's rise over the resident set before the start";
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
