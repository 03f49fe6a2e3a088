#include "sdk/HostListener.h"

#include <memory>

#include "engine/engine.h"

engine::JavaValue HostListener::Invoke(const std::string& method,
                                       const std::vector<engine::JavaValue>& args) {
  auto self = std::static_pointer_cast<HostListener>(shared_from_this());
  engine::Engine::Get().mainThread().Post([self, method, args] { self->Dispatch(method, args); });
  return {};
}
