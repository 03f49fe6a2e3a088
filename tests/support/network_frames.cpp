#include "support/network_frames.h"

#include <chrono>

#include "engine/engine.h"
#include "engine/web_client.h"

namespace testsupport {
namespace {

bool Until(const std::function<bool()>& done, double realSeconds, bool frames) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (frames) engine::Engine::Get().RunFrame();
    engine::WebClient::Get().Wait(0.01);
  }
  return true;
}

}  // namespace

bool RunFramesUntil(const std::function<bool()>& done, double realSeconds) {
  return Until(done, realSeconds, true);
}

bool WaitForNetworkUntil(const std::function<bool()>& done, double realSeconds) {
  return Until(done, realSeconds, false);
}

}  // namespace testsupport
