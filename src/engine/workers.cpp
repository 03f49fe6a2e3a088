#include "engine/workers.h"

#include <algorithm>
#include <exception>

#include "engine/guard.h"
#include "engine/main_thread.h"

namespace engine {

Workers::Workers(unsigned threads) : threadCount_(std::max(1u, threads)) {}

Workers::~Workers() { Stop(); }

unsigned Workers::DefaultThreads() {
  // Few: the work is short and the main thread needs its core.
  return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
}

void Workers::Run(Job job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.push_back(std::move(job));
  if (threads_.size() < threadCount_)
    threads_.emplace_back([this, alive = std::weak_ptr<const bool>(alive_)] { Serve(alive); });
  wake_.notify_one();
}

void Workers::Stop() {
  std::deque<Job> dropped;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_all();
  idle_.notify_all();
  for (auto& thread : threads_) thread.join();
  threads_.clear();
  alive_.reset();
}

void Workers::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stopping_ || (jobs_.empty() && running_ == 0); });
}

void Workers::Serve(const std::weak_ptr<const bool>& alive) {
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++running_;
    }
    Completion completion;
    Guarded("worker job", [&] { completion = job(); });
    job = nullptr;  // what the job held goes here, off the main thread; it is plain data
    if (completion) {
      MainThreadQueue::Process().Post([alive, completion = std::move(completion)] {
        if (alive.lock()) completion();
      });
    }
    std::lock_guard lock(mutex_);
    if (--running_ == 0 && jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace engine
