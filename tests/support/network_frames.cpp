#include "support/network_frames.h"

#include <chrono>

#include "engine/engine.h"
#include "engine/web_client.h"

namespace testsupport {

bool RunFramesUntil(const std::function<bool()>& done, double realSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    engine::Engine::Get().RunFrame();
    engine::WebClient::Get().Wait(0.01);
  }
  return true;
}

}  // namespace testsupport
