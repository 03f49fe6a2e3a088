#include "sdk/HostListener.h"

#include <memory>

#include "engine/main_thread.h"

engine::JavaValue HostListener::Invoke(const std::string& method,
                                       const std::vector<engine::JavaValue>& args) {
  // On the host's thread: the engine is not to be asked for here, only the process's queue.
  engine::MainThreadQueue::Process().Post([self = std::static_pointer_cast<HostListener>(shared_from_this()),
                                           method, args] { self->Dispatch(method, args); });
  return {};
}
