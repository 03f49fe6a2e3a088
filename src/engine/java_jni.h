#pragma once

// The bridge's view of JNI; only the java_*.cpp files include it.

#include <jni.h>

#include <string>
#include <string_view>

namespace engine::java_detail {

// The calling thread's JNI environment; starts the JVM on first use and attaches the thread
// (as a daemon, detached again when the thread ends) when it is not attached yet.
JNIEnv* Env();
// As Env, but null when the JVM never started (nothing to release then).
JNIEnv* EnvIfStarted();

// Turns a pending Java exception into a JavaException carrying its text.
void ThrowIfPending(JNIEnv* env);

// Java strings are UTF-16; the host's texts UTF-8 (invalid bytes become U+FFFD).
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
std::string ToUtf8(JNIEnv* env, jstring text);

// Classes and methods the bridge uses on every call, looked up once when the JVM starts.
struct Builtins {
  jclass string, object, integer, boolean, longClass, floatClass, doubleClass, shortClass, byteClass;
  jclass reflection, runtimeException, illegalState, handler;
  jobject intType, booleanType, longType, floatType, doubleType;  // int.class and friends
  jmethodID classGetName, objectToString;
  jmethodID findMethod, findField, returnTypeName, fieldTypeName, createProxy;
  jmethodID integerValueOf, intValue, booleanValueOf, booleanValue, longValueOf, longValue;
  jmethodID floatValueOf, floatValue, doubleValueOf, doubleValue, shortValue, byteValue;
};
const Builtins& GetBuiltins();

// Frees the local references a bridge operation makes, also on threads that never return to Java.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env, jint capacity = 16);
  ~LocalFrame();
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
  bool pushed_;
};

// Registers the proxy handler's native methods (done once at start-up).
void RegisterProxyNatives(JNIEnv* env);

}  // namespace engine::java_detail
