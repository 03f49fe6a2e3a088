#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/java_object.h"

namespace engine {

// A host object that implements a Java interface: Java code calls it through a
// java.lang.reflect.Proxy whose handler passes the method name and the arguments here. Java
// strings, ints, longs, floats, doubles and booleans arrive as those C++ values, null as
// std::monostate, other objects as handles. Create it with std::make_shared; it stays alive while
// C++ holds it or Java holds its proxy object. What Java lets go of (on its own threads) is let go
// of on the main thread, when the main-thread queue next drains.
class JavaProxy : public std::enable_shared_from_this<JavaProxy> {
 public:
  explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
  virtual ~JavaProxy();
  JavaProxy(const JavaProxy&) = delete;
  JavaProxy& operator=(const JavaProxy&) = delete;

  // The interface's full name, as Class.forName takes it ("android.content.DialogInterface$OnClickListener").
  const std::string& interfaceName() const { return interfaceName_; }

  // The Java object that stands for this one, made on first use (and again after Java collected it).
  JavaObject javaObject();

  // Runs on the Java thread that called the interface method. The result goes back to Java (boxed
  // for primitive return types); a C++ exception becomes a Java RuntimeException at the caller.
  virtual JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) = 0;

 private:
  std::string interfaceName_;
  std::mutex mutex_;
  _jobject* weak_ = nullptr;  // a weak global reference to the current proxy object
};

}  // namespace engine
