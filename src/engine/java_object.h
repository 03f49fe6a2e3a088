#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

class _jobject;  // jni.h's object type; only the bridge's own files include jni.h

namespace engine {

// A Java exception, or a class, method or field the bridge could not find, raised at the bridge
// call that met it. The text carries the Java exception's class and message.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Starts the JVM now, with the host-layer jar on its class path (it otherwise starts on the first
// bridge call). One JVM per process; later calls return at once. Throws JavaException when the
// JVM or the jar cannot be loaded.
void StartJava();

// A handle to a Java object (or to Java null), shared by copies; the object stays reachable while
// a copy lives. Usable from any thread.
class JavaObject {
 public:
  JavaObject() = default;
  // A new handle to the object `ref` refers to (any kind of JNI reference of the calling thread).
  static JavaObject FromRef(_jobject* ref);

  bool IsNull() const { return ref_ == nullptr; }
  explicit operator bool() const { return !IsNull(); }
  // A global reference, valid while this handle lives; null for Java null.
  _jobject* ref() const;
  // The object's run-time class, as Class.getName gives it ("java.lang.String").
  const std::string& ClassName() const;
  bool IsSameObject(const JavaObject& other) const;

  // Calls the public instance method `method` whose parameters take `args`; R is void, bool, int,
  // long long, float, double, std::string or JavaObject and must fit the method's return type.
  template <class R = void, class... Args>
  R Call(const std::string& method, Args&&... args) const;
  template <class R>
  R Get(const std::string& field) const;

 private:
  struct Ref;
  std::shared_ptr<Ref> ref_;
};

// What crosses the bridge: Java null, booleans, ints, longs, floats, doubles, texts (Java strings)
// and object handles. As arguments the C++ type picks the Java parameter type (int is Java int).
using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string, JavaObject>;

// A handle to a Java class by its full name ("com.example.Outer$Inner"), for static calls and
// static fields. Throws JavaException when the class cannot be found.
class JavaClass {
 public:
  explicit JavaClass(const std::string& name);

  const std::string& name() const { return name_; }
  const JavaObject& classObject() const { return class_; }

  template <class R = void, class... Args>
  R CallStatic(const std::string& method, Args&&... args) const;
  template <class R>
  R GetStatic(const std::string& field) const;

 private:
  std::string name_;
  JavaObject class_;
};

namespace java_detail {

enum class JavaType { Void, Bool, Int, Long, Float, Double, String, Object };

template <class R>
constexpr JavaType TypeOf() {
  if constexpr (std::is_void_v<R>)
    return JavaType::Void;
  else if constexpr (std::is_same_v<R, bool>)
    return JavaType::Bool;
  else if constexpr (std::is_same_v<R, int>)
    return JavaType::Int;
  else if constexpr (std::is_same_v<R, long long>)
    return JavaType::Long;
  else if constexpr (std::is_same_v<R, float>)
    return JavaType::Float;
  else if constexpr (std::is_same_v<R, double>)
    return JavaType::Double;
  else if constexpr (std::is_same_v<R, std::string>)
    return JavaType::String;
  else {
    static_assert(std::is_same_v<R, JavaObject>,
                  "a Java result is void, bool, int, long long, float, "
                  "double, std::string or JavaObject");
    return JavaType::Object;
  }
}

// `target` is the class object for static members, the instance otherwise.
JavaValue Invoke(const JavaObject& target, const std::string& className, bool isStatic,
                 const std::string& method, JavaType result, const std::vector<JavaValue>& args);
JavaValue Read(const JavaObject& target, const std::string& className, bool isStatic,
               const std::string& field, JavaType result);

inline JavaValue Arg(const char* text) { return std::string(text); }
inline JavaValue Arg(std::nullptr_t) { return std::monostate{}; }
template <class T>
JavaValue Arg(T&& value) {
  return JavaValue(std::forward<T>(value));
}

template <class R>
R Result(JavaValue value) {
  if constexpr (!std::is_void_v<R>) return std::get<R>(std::move(value));
}

}  // namespace java_detail

template <class R, class... Args>
R JavaObject::Call(const std::string& method, Args&&... args) const {
  using namespace java_detail;
  return Result<R>(
      Invoke(*this, ClassName(), false, method, TypeOf<R>(), {Arg(std::forward<Args>(args))...}));
}

template <class R>
R JavaObject::Get(const std::string& field) const {
  using namespace java_detail;
  return Result<R>(Read(*this, ClassName(), false, field, TypeOf<R>()));
}

template <class R, class... Args>
R JavaClass::CallStatic(const std::string& method, Args&&... args) const {
  using namespace java_detail;
  return Result<R>(Invoke(class_, name_, true, method, TypeOf<R>(), {Arg(std::forward<Args>(args))...}));
}

template <class R>
R JavaClass::GetStatic(const std::string& field) const {
  using namespace java_detail;
  return Result<R>(Read(class_, name_, true, field, TypeOf<R>()));
}

}  // namespace engine
