#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The engine's background threads: reading files, inflating archives, decoding assets. A job
// runs off the main thread and returns its completion, which runs on the main thread at the
// start of a later frame (through the process's main-thread queue), never inside the call that
// handed the job over. Jobs make no engine objects: they produce plain data, and the completion
// turns it into objects on the main thread.
//
// Threads start on the first job. Stop (the engine's end) drops the jobs that have not started,
// waits for the running ones and drops their completions: nothing reaches the next engine.
class Workers {
 public:
  using Completion = std::function<void()>;
  using Job = std::function<Completion()>;

  explicit Workers(unsigned threads = DefaultThreads());
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // Main thread. A job that throws is logged, and its completion is the empty one.
  void Run(Job job);
  void Stop();
  // Blocks until every job handed over has run and posted its completion (which then waits for
  // the next frame): lets tests say on which frame an operation ends.
  void WaitUntilIdle();

  static unsigned DefaultThreads();

 private:
  void Serve(const std::weak_ptr<const bool>& alive);

  unsigned threadCount_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  unsigned running_ = 0;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
  // Expires when the engine ends, so a completion posted by a job that was running then is
  // dropped even if it arrives after the queue was emptied.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace engine
