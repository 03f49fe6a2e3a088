#pragma once

#include <string>
#include <vector>

#include "engine/java_object.h"
#include "support/engine_fixture.h"

namespace sdktest {

// The desktop host layer's control class.
inline engine::JavaClass Host() { return engine::JavaClass("com.cardshell.host.HostControl"); }

// The calls the host layer received since the last clearCalls, as "Owner.method(args)".
inline std::vector<std::string> HostCalls() {
  std::string text = Host().CallStatic<std::string>("calls");
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The calls on one owner (a class or a module name), leaving out module look-ups.
inline std::vector<std::string> HostCallsOn(const std::string& owner) {
  std::vector<std::string> matching;
  for (auto& call : HostCalls()) {
    if (call.rfind(owner + ".", 0) == 0) matching.push_back(call);
  }
  return matching;
}

// A fresh engine and a host layer back at its default answers with no recorded calls.
class HostTest : public testsupport::EngineTest {
 protected:
  HostTest() { Host().CallStatic("reset"); }

  static std::vector<std::string> Calls() { return HostCalls(); }
  static std::vector<std::string> CallsOn(const std::string& owner) { return HostCallsOn(owner); }
  static void ClearCalls() { Host().CallStatic("clearCalls"); }

  // Waits until the host's callback thread delivered everything triggered so far; the listeners
  // have then queued their work for the main thread, which the next frame runs.
  static void AwaitHost() { Host().CallStatic("awaitIdle"); }
  void Deliver() {
    AwaitHost();
    Frame();
  }
};

}  // namespace sdktest
