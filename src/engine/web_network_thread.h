#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

typedef void CURL;
typedef void CURLM;

namespace engine {

class WebChannel;

// libcurl's multi handle on a thread of its own: it polls the sockets of the running transfers and
// moves what arrives into their channels whatever the main thread is doing, so transfers never
// wait for frames. The main thread hands it work as commands, each of which wakes the poll; it
// never touches the multi handle or a handle in it.
class WebNetworkThread {
 public:
  explicit WebNetworkThread(int maxConnectionsPerServer);
  // Drops the transfers still running, closes every connection and joins the thread.
  ~WebNetworkThread();
  WebNetworkThread(const WebNetworkThread&) = delete;
  WebNetworkThread& operator=(const WebNetworkThread&) = delete;

  void Add(std::shared_ptr<WebChannel> channel);
  void Remove(std::shared_ptr<WebChannel> channel);
  // Lets a transfer that paused for room go on.
  void Resume(std::shared_ptr<WebChannel> channel);
  void SetMaxConnectionsPerServer(int count);

  // Blocks until something arrived for a transfer since the last wait or ClearNews, or `seconds` pass.
  void WaitForNews(double seconds);
  void ClearNews();

 private:
  enum class Kind { Add, Remove, Resume, Limit };
  struct Command {
    Kind kind;
    std::shared_ptr<WebChannel> channel;
    int count = 0;
  };

  void Post(Command command);
  void Loop();
  bool ApplyCommands();
  void Apply(Command& command);
  void ReadMessages();
  void Announce();

  CURLM* multi_ = nullptr;
  std::map<CURL*, std::shared_ptr<WebChannel>> running_;  // the thread's alone

  std::mutex mutex_;
  std::vector<Command> commands_;
  bool stopping_ = false;

  std::mutex newsMutex_;
  std::condition_variable newsArrived_;
  bool news_ = false;

  std::thread thread_;  // last: it starts once everything above is made
};

}  // namespace engine
