#include <iterator>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "engine/java_jni.h"
#include "engine/java_object.h"

namespace engine::java_detail {
namespace {

// A method or field found once by name and argument types, with the Java name of what it gives.
struct Member {
  jmethodID method = nullptr;
  jfieldID field = nullptr;
  std::string type;  // "void", "int", "java.lang.String", ...
};

class MemberCache {
 public:
  template <class Find>
  Member Get(const std::string& key, Find find) {
    {
      std::lock_guard lock(mutex_);
      if (auto it = members_.find(key); it != members_.end()) return it->second;
    }
    Member member = find();  // outside the lock: finding runs Java code, which may call back in
    std::lock_guard lock(mutex_);
    return members_.emplace(key, member).first->second;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, Member> members_;
};

MemberCache& Cache() {
  static auto* cache = new MemberCache;
  return *cache;
}

// An argument's part of the cache key: the Java type it asks for.
void AppendArgumentKey(const JavaValue& arg, std::string& key) {
  static const char* const kKeys[] = {"null", "Z", "I", "J", "F", "D", "java.lang.String"};
  if (arg.index() < std::size(kKeys)) return void(key += kKeys[arg.index()]);
  const auto& object = std::get<JavaObject>(arg);
  key += object.IsNull() ? "null" : object.ClassName();
}

// The Java class an argument asks for.
jobject ArgumentType(JNIEnv* env, const JavaValue& arg) {
  const auto& b = GetBuiltins();
  switch (arg.index()) {
    case 1:
      return b.booleanType;
    case 2:
      return b.intType;
    case 3:
      return b.longType;
    case 4:
      return b.floatType;
    case 5:
      return b.doubleType;
    case 6:
      return b.string;
    case 7: {
      const auto& object = std::get<JavaObject>(arg);
      return object.IsNull() ? nullptr : env->GetObjectClass(object.ref());
    }
    default:
      return nullptr;
  }
}

// The argument types as a Class[], made only to find a method the cache does not hold yet: a
// call made every frame leaves no garbage on the Java heap.
jobjectArray ArgumentTypes(JNIEnv* env, const std::vector<JavaValue>& args) {
  jobjectArray types = env->NewObjectArray(static_cast<jsize>(args.size()), GetBuiltins().object, nullptr);
  ThrowIfPending(env);
  for (std::size_t i = 0; i < args.size(); ++i)
    env->SetObjectArrayElement(types, static_cast<jsize>(i), ArgumentType(env, args[i]));
  return types;
}

jclass TargetClass(JNIEnv* env, const JavaObject& target, bool isStatic) {
  return isStatic ? static_cast<jclass>(target.ref()) : env->GetObjectClass(target.ref());
}

Member FindMethod(JNIEnv* env, jclass cls, const std::string& name, jobjectArray types, bool isStatic) {
  const auto& b = GetBuiltins();
  jobject reflected = env->CallStaticObjectMethod(b.reflection, b.findMethod, cls, NewJavaString(env, name),
                                                  types, static_cast<jboolean>(isStatic));
  ThrowIfPending(env);
  auto type = static_cast<jstring>(env->CallStaticObjectMethod(b.reflection, b.returnTypeName, reflected));
  ThrowIfPending(env);
  return Member{env->FromReflectedMethod(reflected), nullptr, ToUtf8(env, type)};
}

Member FindField(JNIEnv* env, jclass cls, const std::string& name, bool isStatic) {
  const auto& b = GetBuiltins();
  jobject reflected = env->CallStaticObjectMethod(b.reflection, b.findField, cls, NewJavaString(env, name),
                                                  static_cast<jboolean>(isStatic));
  ThrowIfPending(env);
  auto type = static_cast<jstring>(env->CallStaticObjectMethod(b.reflection, b.fieldTypeName, reflected));
  ThrowIfPending(env);
  return Member{nullptr, env->FromReflectedField(reflected), ToUtf8(env, type)};
}

jvalue ToJValue(JNIEnv* env, const JavaValue& arg) {
  jvalue value{};
  switch (arg.index()) {
    case 1:
      value.z = std::get<bool>(arg);
      break;
    case 2:
      value.i = std::get<int>(arg);
      break;
    case 3:
      value.j = std::get<long long>(arg);
      break;
    case 4:
      value.f = std::get<float>(arg);
      break;
    case 5:
      value.d = std::get<double>(arg);
      break;
    case 6:
      value.l = NewJavaString(env, std::get<std::string>(arg));
      break;
    case 7:
      value.l = std::get<JavaObject>(arg).ref();
      break;
    default:
      value.l = nullptr;
  }
  return value;
}

// A String result is text unless an object handle was asked for.
JavaValue FromObject(JNIEnv* env, jobject object, std::string_view type, JavaType wanted) {
  if (type == "java.lang.String" && wanted != JavaType::Object)
    return ToUtf8(env, static_cast<jstring>(object));
  return JavaObject::FromRef(object);
}

// Calls through the JNI function for the method's own return type.
JavaValue CallMember(JNIEnv* env, const JavaObject& target, bool isStatic, const Member& m,
                     const jvalue* args, JavaType wanted) {
  jobject self = target.ref();
  auto cls = static_cast<jclass>(self);
  JavaValue result;
  const std::string& t = m.type;
  if (t == "void") {
    isStatic ? env->CallStaticVoidMethodA(cls, m.method, args) : env->CallVoidMethodA(self, m.method, args);
  } else if (t == "boolean") {
    result = static_cast<bool>(isStatic ? env->CallStaticBooleanMethodA(cls, m.method, args)
                                        : env->CallBooleanMethodA(self, m.method, args));
  } else if (t == "int") {
    result = static_cast<int>(isStatic ? env->CallStaticIntMethodA(cls, m.method, args)
                                       : env->CallIntMethodA(self, m.method, args));
  } else if (t == "long") {
    result = static_cast<long long>(isStatic ? env->CallStaticLongMethodA(cls, m.method, args)
                                             : env->CallLongMethodA(self, m.method, args));
  } else if (t == "float") {
    result = isStatic ? env->CallStaticFloatMethodA(cls, m.method, args)
                      : env->CallFloatMethodA(self, m.method, args);
  } else if (t == "double") {
    result = isStatic ? env->CallStaticDoubleMethodA(cls, m.method, args)
                      : env->CallDoubleMethodA(self, m.method, args);
  } else if (t == "short" || t == "byte" || t == "char") {
    throw JavaException("the bridge does not take " + t + " results");
  } else {
    jobject object = isStatic ? env->CallStaticObjectMethodA(cls, m.method, args)
                              : env->CallObjectMethodA(self, m.method, args);
    ThrowIfPending(env);
    return FromObject(env, object, t, wanted);
  }
  ThrowIfPending(env);
  return result;
}

JavaValue ReadMember(JNIEnv* env, const JavaObject& target, bool isStatic, const Member& m, JavaType wanted) {
  jobject self = target.ref();
  auto cls = static_cast<jclass>(self);
  const std::string& t = m.type;
  JavaValue result;
  if (t == "boolean") {
    result = static_cast<bool>(isStatic ? env->GetStaticBooleanField(cls, m.field)
                                        : env->GetBooleanField(self, m.field));
  } else if (t == "int") {
    result =
        static_cast<int>(isStatic ? env->GetStaticIntField(cls, m.field) : env->GetIntField(self, m.field));
  } else if (t == "long") {
    result = static_cast<long long>(isStatic ? env->GetStaticLongField(cls, m.field)
                                             : env->GetLongField(self, m.field));
  } else if (t == "float") {
    result = isStatic ? env->GetStaticFloatField(cls, m.field) : env->GetFloatField(self, m.field);
  } else if (t == "double") {
    result = isStatic ? env->GetStaticDoubleField(cls, m.field) : env->GetDoubleField(self, m.field);
  } else if (t == "short" || t == "byte" || t == "char") {
    throw JavaException("the bridge does not read " + t + " fields");
  } else {
    jobject object = isStatic ? env->GetStaticObjectField(cls, m.field) : env->GetObjectField(self, m.field);
    ThrowIfPending(env);
    return FromObject(env, object, t, wanted);
  }
  ThrowIfPending(env);
  return result;
}

bool Fits(JavaType wanted, const JavaValue& value) {
  switch (wanted) {
    case JavaType::Void:
      return true;
    case JavaType::Bool:
      return value.index() == 1;
    case JavaType::Int:
      return value.index() == 2;
    case JavaType::Long:
      return value.index() == 3;
    case JavaType::Float:
      return value.index() == 4;
    case JavaType::Double:
      return value.index() == 5;
    case JavaType::String:
      return value.index() == 6;
    case JavaType::Object:
      return value.index() == 7;
  }
  return false;
}

std::string Describe(const std::string& className, const std::string& member) {
  return className + "." + member;
}

void CheckTarget(const JavaObject& target, const std::string& className, const std::string& member) {
  if (target.IsNull()) throw JavaException("call on a null Java object: " + Describe(className, member));
}

}  // namespace

JavaValue Invoke(const JavaObject& target, const std::string& className, bool isStatic,
                 const std::string& method, JavaType result, const std::vector<JavaValue>& args) {
  CheckTarget(target, className, method);
  JNIEnv* env = Env();
  LocalFrame frame(env, static_cast<jint>(16 + 2 * args.size()));
  std::string key = (isStatic ? "static " : "") + className + "." + method + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) key += ",";
    AppendArgumentKey(args[i], key);
  }
  key += ")";
  Member member = Cache().Get(key, [&] {
    return FindMethod(env, TargetClass(env, target, isStatic), method, ArgumentTypes(env, args), isStatic);
  });
  std::vector<jvalue> values;
  values.reserve(args.size());
  for (const auto& arg : args) values.push_back(ToJValue(env, arg));
  JavaValue value = CallMember(env, target, isStatic, member, values.data(), result);
  if (!Fits(result, value)) {
    throw JavaException(Describe(className, method) + " returns " + member.type + ", not the type asked for");
  }
  return result == JavaType::Void ? JavaValue() : value;
}

JavaValue Read(const JavaObject& target, const std::string& className, bool isStatic,
               const std::string& field, JavaType result) {
  CheckTarget(target, className, field);
  JNIEnv* env = Env();
  LocalFrame frame(env);
  std::string key = (isStatic ? "static field " : "field ") + className + "." + field;
  Member member =
      Cache().Get(key, [&] { return FindField(env, TargetClass(env, target, isStatic), field, isStatic); });
  JavaValue value = ReadMember(env, target, isStatic, member, result);
  if (!Fits(result, value) || result == JavaType::Void) {
    throw JavaException(Describe(className, field) + " is a " + member.type + ", not the type asked for");
  }
  return result == JavaType::Void ? JavaValue() : value;
}

}  // namespace engine::java_detail
