#include "engine/main_thread.h"

#include "engine/guard.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Process() {
  static auto* queue = new MainThreadQueue;  // never destroyed: other threads may post during exit
  return *queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

std::vector<std::function<void()>> MainThreadQueue::Take() {
  std::vector<std::function<void()>> batch;
  std::lock_guard lock(mutex_);
  batch.swap(pending_);
  return batch;
}

void MainThreadQueue::Drain() {
  for (auto& work : Take()) Guarded("main-thread work", work);
}

void MainThreadQueue::Discard() { Take(); }

}  // namespace engine
