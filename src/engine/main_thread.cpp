#include "engine/main_thread.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/guard.h"

namespace engine {
namespace {

std::atomic<std::thread::id>& MainThread() {
  static std::atomic<std::thread::id> id;  // no thread until the first engine is made
  return id;
}

}  // namespace

bool OnMainThread() { return MainThread().load(std::memory_order_relaxed) == std::this_thread::get_id(); }

void RequireMainThread(std::string_view what) {
  auto here = std::this_thread::get_id();
  auto main = MainThread().load(std::memory_order_relaxed);
  if (main == here) return;
  if (main == std::thread::id() && MainThread().compare_exchange_strong(main, here)) return;
  throw std::logic_error(std::string(what) +
                         " off the main thread: other threads hand their work to MainThreadQueue::Process()");
}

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
