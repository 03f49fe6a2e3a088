#include "engine/java_object.h"

#include <algorithm>
#include <mutex>

#include "engine/java_jni.h"

namespace engine {

struct JavaObject::Ref {
  jobject global = nullptr;
  std::once_flag nameOnce;
  std::string className;

  ~Ref() {
    try {
      if (JNIEnv* env = java_detail::EnvIfStarted()) env->DeleteGlobalRef(global);
    } catch (const JavaException&) {
      // A thread that cannot attach any more (process exit) leaves the reference to the JVM.
    }
  }
};

JavaObject JavaObject::FromRef(_jobject* ref) {
  JavaObject object;
  if (!ref) return object;
  JNIEnv* env = java_detail::Env();
  if (env->IsSameObject(ref, nullptr)) return object;  // a cleared weak reference
  object.ref_ = std::make_shared<Ref>();
  object.ref_->global = env->NewGlobalRef(ref);
  return object;
}

_jobject* JavaObject::ref() const { return ref_ ? ref_->global : nullptr; }

const std::string& JavaObject::ClassName() const {
  static const std::string none;
  if (!ref_) return none;
  std::call_once(ref_->nameOnce, [this] {
    JNIEnv* env = java_detail::Env();
    java_detail::LocalFrame frame(env);
    jclass cls = env->GetObjectClass(ref_->global);
    auto name = static_cast<jstring>(env->CallObjectMethod(cls, java_detail::GetBuiltins().classGetName));
    java_detail::ThrowIfPending(env);
    ref_->className = java_detail::ToUtf8(env, name);
  });
  return ref_->className;
}

bool JavaObject::IsSameObject(const JavaObject& other) const {
  if (IsNull() || other.IsNull()) return IsNull() == other.IsNull();
  return java_detail::Env()->IsSameObject(ref(), other.ref());
}

JavaClass::JavaClass(const std::string& name) : name_(name) {
  JNIEnv* env = java_detail::Env();
  java_detail::LocalFrame frame(env);
  std::string path = name;
  std::replace(path.begin(), path.end(), '.', '/');
  jclass cls = env->FindClass(path.c_str());
  java_detail::ThrowIfPending(env);
  class_ = JavaObject::FromRef(cls);
}

}  // namespace engine
