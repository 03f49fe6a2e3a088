#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/java_object.h"
#include "engine/java_proxy.h"
#include "support/engine_fixture.h"

namespace {

using engine::JavaClass;
using engine::JavaException;
using engine::JavaObject;
using engine::JavaValue;

TEST(JavaBridge, StaticCallsAndFieldsGiveTextNumbersBooleansAndObjects) {
  JavaClass integer("java.lang.Integer");
  EXPECT_EQ(integer.CallStatic<int>("parseInt", "42"), 42);
  EXPECT_EQ(integer.GetStatic<int>("MAX_VALUE"), 2147483647);
  EXPECT_EQ(integer.CallStatic<std::string>("toHexString", 255), "ff");
  EXPECT_TRUE(JavaClass("java.lang.Boolean").CallStatic<bool>("parseBoolean", "true"));
  EXPECT_EQ(JavaClass("java.lang.Long").CallStatic<long long>("parseLong", "9000000000"), 9000000000LL);
  EXPECT_DOUBLE_EQ(JavaClass("java.lang.Math").CallStatic<double>("sqrt", 2.25), 1.5);
  EXPECT_FLOAT_EQ(JavaClass("java.lang.Math").CallStatic<float>("abs", -2.5f), 2.5f);

  JavaObject boxed = integer.CallStatic<JavaObject>("valueOf", 7);
  ASSERT_TRUE(boxed);
  EXPECT_EQ(boxed.ClassName(), "java.lang.Integer");
  EXPECT_EQ(boxed.Call<int>("intValue"), 7);
  EXPECT_EQ(boxed.Call<std::string>("toString"), "7");
  EXPECT_TRUE(boxed.Call<bool>("equals", integer.CallStatic<JavaObject>("valueOf", 7)));
}

TEST(JavaBridge, TextsCrossAsUnicode) {
  const std::string text = "提示 café 😀";
  JavaObject javaText = JavaClass("java.lang.String").CallStatic<JavaObject>("valueOf", JavaValue(text));
  EXPECT_EQ(javaText.Call<int>("length"), 10);  // the emoji is two UTF-16 units
  EXPECT_EQ(javaText.Call<std::string>("toString"), text);
  EXPECT_EQ(javaText.Call<std::string>("substring", 0, 2), "提示");
}

TEST(JavaBridge, NullsAndSameObjects) {
  JavaObject none =
      JavaClass("java.lang.System").CallStatic<JavaObject>("getProperty", "cardshell.no.such.key");
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(JavaClass("java.util.Objects").CallStatic<std::string>("toString", nullptr, "fallback"),
            "fallback");
  JavaObject activity =
      JavaClass("com.cardshell.engine.EnginePlayer").GetStatic<JavaObject>("currentActivity");
  JavaObject again = JavaClass("com.cardshell.engine.EnginePlayer").GetStatic<JavaObject>("currentActivity");
  EXPECT_TRUE(activity.IsSameObject(again));
  EXPECT_FALSE(activity.IsSameObject(none));
}

TEST(JavaBridge, JavaFailuresBecomeErrorsWithTheJavaMessage) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  JavaClass integer("java.lang.Integer");
  const Case cases[] = {
      {"exception", [&] { integer.CallStatic<int>("parseInt", "x"); },
       "java.lang.NumberFormatException: For input string: \"x\""},
      {"missing class", [] { JavaClass("com.example.NoSuchClass"); }, "com/example/NoSuchClass"},
      {"missing method", [&] { integer.CallStatic<int>("noSuchMethod"); },
       "no static method java.lang.Integer.noSuchMethod()"},
      {"argument types", [&] { integer.CallStatic<int>("parseInt", 5); }, "java.lang.Integer.parseInt(int)"},
      {"result type", [&] { integer.CallStatic<std::string>("parseInt", "1"); }, "returns int"},
      {"missing field", [&] { integer.GetStatic<int>("NO_FIELD"); }, "NO_FIELD"},
      {"null object", [] { JavaObject().Call("run"); }, "null Java object"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const JavaException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
  EXPECT_EQ(integer.CallStatic<int>("parseInt", "3"), 3);  // the bridge goes on working
}

TEST(JavaBridge, OtherThreadsAttachOnTheirOwn) {
  std::string value;
  std::thread worker([&] { value = JavaClass("java.lang.Integer").CallStatic<std::string>("toString", 99); });
  worker.join();
  EXPECT_EQ(value, "99");
}

// A java.util.function.Function written in C++.
class Doubler : public engine::JavaProxy {
 public:
  Doubler() : JavaProxy("java.util.function.Function") {}
  JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) override {
    lastMethod = method;
    calledOn = std::this_thread::get_id();
    if (auto* number = std::get_if<int>(&args.at(0))) return *number * 2;
    if (auto* text = std::get_if<std::string>(&args.at(0))) {
      if (*text == "fail") throw std::runtime_error("doubler refuses");
      return *text + *text;
    }
    return {};
  }
  std::string lastMethod;
  std::thread::id calledOn;
};

JavaObject OptionalOf(const JavaValue& value) {
  return JavaClass("java.util.Optional").CallStatic<JavaObject>("of", value);
}

TEST(JavaBridge, ProxiesReceiveInterfaceCallsWithStringsAndInts) {
  auto doubler = std::make_shared<Doubler>();
  JavaObject fn = doubler->javaObject();
  JavaObject boxed = JavaClass("java.lang.Integer").CallStatic<JavaObject>("valueOf", 21);
  EXPECT_EQ(OptionalOf(boxed).Call<JavaObject>("map", fn).Call<JavaObject>("get").Call<int>("intValue"), 42);
  EXPECT_EQ(doubler->lastMethod, "apply");
  JavaObject text =
      JavaClass("java.lang.String").CallStatic<JavaObject>("valueOf", JavaValue(std::string("ab")));
  EXPECT_EQ(
      OptionalOf(text).Call<JavaObject>("map", fn).Call<JavaObject>("get").Call<std::string>("toString"),
      "abab");
  EXPECT_NE(fn.Call<std::string>("toString").find("java.util.function.Function"), std::string::npos);
  EXPECT_TRUE(fn.Call<bool>("equals", fn));
}

TEST(JavaBridge, AProxyFailureReachesTheJavaCallerAndComesBackAsAnError) {
  auto doubler = std::make_shared<Doubler>();
  JavaObject text =
      JavaClass("java.lang.String").CallStatic<JavaObject>("valueOf", JavaValue(std::string("fail")));
  try {
    OptionalOf(text).Call<JavaObject>("map", doubler->javaObject());
    ADD_FAILURE() << "no error";
  } catch (const JavaException& e) {
    EXPECT_NE(std::string(e.what()).find("java.lang.RuntimeException: doubler refuses"), std::string::npos)
        << e.what();
  }
}

TEST(JavaBridge, ProxiesAreCalledOnJavaThreads) {
  auto doubler = std::make_shared<Doubler>();
  JavaObject supplier =
      JavaClass("java.util.concurrent.CompletableFuture")
          .CallStatic<JavaObject>("completedFuture",
                                  JavaClass("java.lang.Integer").CallStatic<JavaObject>("valueOf", 5));
  JavaObject pool = JavaClass("java.util.concurrent.ForkJoinPool").CallStatic<JavaObject>("commonPool");
  JavaObject result =
      supplier.Call<JavaObject>("thenApplyAsync", doubler->javaObject(), pool).Call<JavaObject>("join");
  EXPECT_EQ(result.Call<int>("intValue"), 10);
  EXPECT_NE(doubler->calledOn, std::this_thread::get_id());
}

// A proxy that notes the thread it is destroyed on.
class Mortal : public engine::JavaProxy {
 public:
  explicit Mortal(std::thread::id& destroyedOn)
      : JavaProxy("java.lang.Runnable"), destroyedOn_(destroyedOn) {}
  ~Mortal() override { destroyedOn_ = std::this_thread::get_id(); }
  JavaValue Invoke(const std::string&, const std::vector<JavaValue>&) override { return {}; }

 private:
  std::thread::id& destroyedOn_;
};

// What the JVM's cleaner thread does once Java collected a proxy object: it tells the native side,
// from a Java thread of its own, through the handler's native method.
void ReleaseFromAJavaThread(const JavaObject& proxy) {
  auto text = proxy.Call<std::string>("toString");  // "<interface>@native<handle>"
  jlong handle = std::stoll(text.substr(text.rfind("@native") + 7));
  std::thread cleaner([handle] {
    JavaVM* vm = nullptr;
    jsize count = 0;
    // The bridge opened the JVM's library for the whole process (it is not linked).
    auto created =
        reinterpret_cast<jint (*)(JavaVM**, jsize, jsize*)>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
    ASSERT_NE(created, nullptr);
    ASSERT_EQ(created(&vm, 1, &count), JNI_OK);
    JNIEnv* env = nullptr;
    ASSERT_EQ(vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
    jclass handler = env->FindClass("com/cardshell/bridge/NativeInvocationHandler");
    ASSERT_NE(handler, nullptr);
    env->CallStaticVoidMethod(handler, env->GetStaticMethodID(handler, "nativeRelease", "(J)V"), handle);
    EXPECT_FALSE(env->ExceptionCheck());
    vm->DetachCurrentThread();
  });
  cleaner.join();
}

class JavaProxyReleaseTest : public testsupport::EngineTest {};

TEST_F(JavaProxyReleaseTest, AProxyJavaLetsGoOfOnItsOwnThreadIsDestroyedOnTheMainThread) {
  std::thread::id destroyedOn;
  auto mortal = std::make_shared<Mortal>(destroyedOn);
  JavaObject object = mortal->javaObject();
  mortal.reset();  // Java's proxy object alone keeps it now
  ReleaseFromAJavaThread(object);
  EXPECT_EQ(destroyedOn, std::thread::id()) << "not on the Java thread";
  Frame();
  EXPECT_EQ(destroyedOn, std::this_thread::get_id());
}

}  // namespace
