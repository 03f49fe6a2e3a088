#include "engine/java_proxy.h"

#include <unordered_map>

#include "engine/java_jni.h"
#include "engine/main_thread.h"

namespace engine {
namespace java_detail {
namespace {

// The native objects behind live Java proxy objects, by the handle their handler carries.
class ProxyRegistry {
 public:
  jlong Add(std::shared_ptr<JavaProxy> proxy) {
    std::lock_guard lock(mutex_);
    jlong handle = ++last_;
    proxies_.emplace(handle, std::move(proxy));
    return handle;
  }

  std::shared_ptr<JavaProxy> Find(jlong handle) {
    std::lock_guard lock(mutex_);
    auto it = proxies_.find(handle);
    return it == proxies_.end() ? nullptr : it->second;
  }

  std::shared_ptr<JavaProxy> Remove(jlong handle) {
    std::lock_guard lock(mutex_);
    auto it = proxies_.find(handle);
    if (it == proxies_.end()) return nullptr;
    auto proxy = std::move(it->second);
    proxies_.erase(it);
    return proxy;
  }

 private:
  std::mutex mutex_;
  jlong last_ = 0;
  std::unordered_map<jlong, std::shared_ptr<JavaProxy>> proxies_;
};

ProxyRegistry& Registry() {
  static auto* registry = new ProxyRegistry;  // never destroyed: Java may call in during exit
  return *registry;
}

JavaValue Unbox(JNIEnv* env, jobject value) {
  const auto& b = GetBuiltins();
  if (!value) return std::monostate{};
  if (env->IsInstanceOf(value, b.string)) return ToUtf8(env, static_cast<jstring>(value));
  if (env->IsInstanceOf(value, b.integer)) return static_cast<int>(env->CallIntMethod(value, b.intValue));
  if (env->IsInstanceOf(value, b.boolean))
    return static_cast<bool>(env->CallBooleanMethod(value, b.booleanValue));
  if (env->IsInstanceOf(value, b.longClass))
    return static_cast<long long>(env->CallLongMethod(value, b.longValue));
  if (env->IsInstanceOf(value, b.floatClass)) return env->CallFloatMethod(value, b.floatValue);
  if (env->IsInstanceOf(value, b.doubleClass)) return env->CallDoubleMethod(value, b.doubleValue);
  if (env->IsInstanceOf(value, b.shortClass))
    return static_cast<int>(env->CallShortMethod(value, b.shortValue));
  if (env->IsInstanceOf(value, b.byteClass)) return static_cast<int>(env->CallByteMethod(value, b.byteValue));
  return JavaObject::FromRef(value);
}

jobject Box(JNIEnv* env, const JavaValue& value) {
  const auto& b = GetBuiltins();
  switch (value.index()) {
    case 1:
      return env->CallStaticObjectMethod(b.boolean, b.booleanValueOf,
                                         static_cast<jboolean>(std::get<bool>(value)));
    case 2:
      return env->CallStaticObjectMethod(b.integer, b.integerValueOf,
                                         static_cast<jint>(std::get<int>(value)));
    case 3:
      return env->CallStaticObjectMethod(b.longClass, b.longValueOf,
                                         static_cast<jlong>(std::get<long long>(value)));
    case 4:
      return env->CallStaticObjectMethod(b.floatClass, b.floatValueOf,
                                         static_cast<jfloat>(std::get<float>(value)));
    case 5:
      return env->CallStaticObjectMethod(b.doubleClass, b.doubleValueOf,
                                         static_cast<jdouble>(std::get<double>(value)));
    case 6:
      return NewJavaString(env, std::get<std::string>(value));
    case 7:
      return env->NewLocalRef(std::get<JavaObject>(value).ref());
    default:
      return nullptr;
  }
}

// The call into `proxy`, its result boxed; a C++ failure becomes a pending Java exception.
jobject Invoke(JNIEnv* env, JavaProxy* proxy, jstring method, jobjectArray args) {
  try {
    if (!proxy) throw JavaException("the native listener behind this proxy is gone");
    std::vector<JavaValue> values;
    jsize count = env->GetArrayLength(args);
    for (jsize i = 0; i < count; ++i) {
      LocalFrame frame(env, 4);
      values.push_back(Unbox(env, env->GetObjectArrayElement(args, i)));
      ThrowIfPending(env);
    }
    JavaValue result = proxy->Invoke(ToUtf8(env, method), values);
    return Box(env, result);
  } catch (const std::exception& e) {
    if (!env->ExceptionCheck()) env->ThrowNew(GetBuiltins().runtimeException, e.what());
  } catch (...) {
    if (!env->ExceptionCheck()) env->ThrowNew(GetBuiltins().runtimeException, "unknown native error");
  }
  return nullptr;
}

jobject JNICALL NativeInvoke(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args) {
  auto proxy = Registry().Find(handle);
  jobject result = Invoke(env, proxy.get(), method, args);
  // Java may have let go of the proxy meanwhile: the last reference must not die on this thread.
  ReleaseOnMainThread(std::move(proxy));
  return result;
}

// Called on the JVM's cleaner thread once the proxy object is collected.
void JNICALL NativeRelease(JNIEnv*, jclass, jlong handle) { ReleaseOnMainThread(Registry().Remove(handle)); }

}  // namespace

void RegisterProxyNatives(JNIEnv* env) {
  JNINativeMethod methods[] = {
      {const_cast<char*>("nativeInvoke"),
       const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
       reinterpret_cast<void*>(&NativeInvoke)},
      {const_cast<char*>("nativeRelease"), const_cast<char*>("(J)V"),
       reinterpret_cast<void*>(&NativeRelease)},
  };
  env->RegisterNatives(GetBuiltins().handler, methods, 2);
  ThrowIfPending(env);
}

}  // namespace java_detail

JavaProxy::~JavaProxy() {
  try {
    if (JNIEnv* env = java_detail::EnvIfStarted(); env && weak_) env->DeleteWeakGlobalRef(weak_);
  } catch (const JavaException&) {
    // A thread that cannot attach any more (process exit) leaves the reference to the JVM.
  }
}

JavaObject JavaProxy::javaObject() {
  using namespace java_detail;
  JNIEnv* env = Env();
  LocalFrame frame(env);
  std::lock_guard lock(mutex_);
  if (weak_) {
    jobject live = env->NewLocalRef(weak_);
    if (live) return JavaObject::FromRef(live);
    env->DeleteWeakGlobalRef(weak_);
    weak_ = nullptr;
  }
  const auto& b = GetBuiltins();
  jstring name = NewJavaString(env, interfaceName_);
  jlong handle = Registry().Add(shared_from_this());
  jobject proxy = env->CallStaticObjectMethod(b.handler, b.createProxy, name, handle);
  try {
    ThrowIfPending(env);
  } catch (...) {
    Registry().Remove(handle);
    throw;
  }
  weak_ = env->NewWeakGlobalRef(proxy);
  return JavaObject::FromRef(proxy);
}

}  // namespace engine
