#pragma once

#include <string>
#include <vector>

#include "engine/java_proxy.h"

// A listener object the host layer calls back on a Java thread of its own. The engine and the
// game are single-threaded, so every call is handed to the main thread and runs there at the
// start of the next frame, in the order the calls arrived.
class HostListener : public engine::JavaProxy {
 public:
  using engine::JavaProxy::JavaProxy;

  engine::JavaValue Invoke(const std::string& method, const std::vector<engine::JavaValue>& args) final;

 protected:
  // On the main thread: the call as the host layer made it.
  virtual void Dispatch(const std::string& method, const std::vector<engine::JavaValue>& args) = 0;

  // The argument at `index` when it has type T; T's empty value otherwise.
  template <class T>
  static T Arg(const std::vector<engine::JavaValue>& args, std::size_t index) {
    if (index < args.size()) {
      if (const T* value = std::get_if<T>(&args[index])) return *value;
    }
    return T{};
  }
};
