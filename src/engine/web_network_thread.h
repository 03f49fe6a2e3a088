#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

typedef void CURL;
typedef void CURLM;

namespace engine {

class WebChannel;
class WebNews;

// A libcurl multi handle on a thread of its own: it polls the sockets of its running transfers and
// moves what arrives into their channels whatever the main thread is doing, so transfers never
// wait for frames. The main thread hands it work as commands, each of which wakes the poll; it
// never touches the multi handle or a handle in it. The thread keeps its own connections for reuse.
class WebNetworkThread {
 public:
  // Raises `news` whenever something arrived; `news` outlives the thread.
  explicit WebNetworkThread(WebNews& news);
  // Drops the transfers still running, closes every connection and joins the thread.
  ~WebNetworkThread();
  WebNetworkThread(const WebNetworkThread&) = delete;
  WebNetworkThread& operator=(const WebNetworkThread&) = delete;

  void Add(std::shared_ptr<WebChannel> channel);
  void Remove(std::shared_ptr<WebChannel> channel);
  // Lets a transfer that paused for room go on.
  void Resume(std::shared_ptr<WebChannel> channel);

 private:
  enum class Kind { Add, Remove, Resume };
  struct Command {
    Kind kind;
    std::shared_ptr<WebChannel> channel;
  };

  void Post(Command command);
  void Loop();
  bool ApplyCommands();
  void Apply(Command& command);
  void ReadMessages();

  CURLM* multi_ = nullptr;
  std::map<CURL*, std::shared_ptr<WebChannel>> running_;  // the thread's alone

  std::mutex mutex_;
  std::vector<Command> commands_;
  bool stopping_ = false;

  WebNews& news_;

  std::thread thread_;  // last: it starts once everything above is made
};

}  // namespace engine
