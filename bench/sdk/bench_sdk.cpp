// The Java bridge's costs: starting the JVM in-process, and one call through the bridge against
// the same call made with raw JNI and cached method ids.
//   bench_sdk --startup   prints the in-process JVM start-up time in milliseconds and exits
//   bench_sdk [benchmark flags]

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <jni.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "engine/java_object.h"
#include "engine/java_proxy.h"

namespace {

JNIEnv* RawEnv() {
  JavaVM* vm = nullptr;
  jsize count = 0;
  // The bridge opened the JVM's library for the whole process (it is not linked).
  auto created =
      reinterpret_cast<jint (*)(JavaVM**, jsize, jsize*)>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
  created(&vm, 1, &count);
  JNIEnv* env = nullptr;
  vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10);
  return env;
}

// Integer.toString(int) through raw JNI: the floor any bridge call stands on.
void RawJniStaticStringCall(benchmark::State& state) {
  JNIEnv* env = RawEnv();
  jclass integer = env->FindClass("java/lang/Integer");
  jmethodID toString = env->GetStaticMethodID(integer, "toString", "(I)Ljava/lang/String;");
  for (auto _ : state) {
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(integer, toString, 42));
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string value(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(RawJniStaticStringCall);

void BridgeStaticStringCall(benchmark::State& state) {
  engine::JavaClass integer("java.lang.Integer");
  for (auto _ : state) benchmark::DoNotOptimize(integer.CallStatic<std::string>("toString", 42));
}
BENCHMARK(BridgeStaticStringCall);

// What NativeInterface does on every call: a fresh class handle, then the call.
void BridgeClassAndStaticCall(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::JavaClass("java.lang.Integer").CallStatic<std::string>("toString", 42));
  }
}
BENCHMARK(BridgeClassAndStaticCall);

void BridgeInstanceCall(benchmark::State& state) {
  auto boxed = engine::JavaClass("java.lang.Integer").CallStatic<engine::JavaObject>("valueOf", 42);
  for (auto _ : state) benchmark::DoNotOptimize(boxed.Call<int>("intValue"));
}
BENCHMARK(BridgeInstanceCall);

class Identity : public engine::JavaProxy {
 public:
  Identity() : JavaProxy("java.util.function.Function") {}
  engine::JavaValue Invoke(const std::string&, const std::vector<engine::JavaValue>& args) override {
    return args.at(0);
  }
};

// C++ calls the proxy through Java, which calls back into C++ with the boxed int.
void BridgeProxyRoundTrip(benchmark::State& state) {
  auto identity = std::make_shared<Identity>();
  auto function = identity->javaObject();
  auto boxed = engine::JavaClass("java.lang.Integer").CallStatic<engine::JavaObject>("valueOf", 42);
  for (auto _ : state) benchmark::DoNotOptimize(function.Call<engine::JavaObject>("apply", boxed));
}
BENCHMARK(BridgeProxyRoundTrip);

}  // namespace

int main(int argc, char** argv) {
  auto start = std::chrono::steady_clock::now();
  engine::StartJava();
  double startupMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (argc > 1 && std::strcmp(argv[1], "--startup") == 0) {
    std::cout << startupMs << "\n";
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
