#include "engine/web_network_thread.h"

#include <curl/curl.h>
#include <pthread.h>

#include "engine/web_channel.h"
#include "engine/web_news.h"

namespace engine {
namespace {

// How long the thread sleeps with nothing to do; commands and libcurl's own timers wake it sooner.
constexpr int kIdlePollMilliseconds = 1000;

}  // namespace

WebNetworkThread::WebNetworkThread(WebNews& news) : multi_(curl_multi_init()), news_(news) {
  // One transfer per connection: the client's per-server limit then means parallel connections.
  curl_multi_setopt(multi_, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_NOTHING));
  thread_ = std::thread([this] { Loop(); });
}

WebNetworkThread::~WebNetworkThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(multi_);
  thread_.join();
  curl_multi_cleanup(multi_);
}

void WebNetworkThread::Add(std::shared_ptr<WebChannel> channel) { Post({Kind::Add, std::move(channel)}); }
void WebNetworkThread::Remove(std::shared_ptr<WebChannel> channel) {
  Post({Kind::Remove, std::move(channel)});
}
void WebNetworkThread::Resume(std::shared_ptr<WebChannel> channel) {
  Post({Kind::Resume, std::move(channel)});
}

void WebNetworkThread::Post(Command command) {
  {
    std::lock_guard lock(mutex_);
    commands_.push_back(std::move(command));
  }
  curl_multi_wakeup(multi_);
}

void WebNetworkThread::Loop() {
  pthread_setname_np(pthread_self(), "web network");
  while (ApplyCommands()) {
    bool busy = !running_.empty();
    int running = 0;
    curl_multi_perform(multi_, &running);
    ReadMessages();
    if (busy) news_.Announce();
    curl_multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
  }
  for (auto& [easy, channel] : running_) curl_multi_remove_handle(multi_, easy);
  running_.clear();
}

bool WebNetworkThread::ApplyCommands() {
  std::vector<Command> commands;
  bool stopping;
  {
    std::lock_guard lock(mutex_);
    commands.swap(commands_);
    stopping = stopping_;
  }
  for (auto& command : commands) Apply(command);
  return !stopping;
}

void WebNetworkThread::Apply(Command& command) {
  CURL* easy = command.channel->easy();
  auto found = running_.find(easy);
  switch (command.kind) {
    case Kind::Add:
      curl_multi_add_handle(multi_, easy);
      running_.emplace(easy, std::move(command.channel));
      return;
    case Kind::Remove:
      if (found == running_.end()) return;  // it ended on its own meanwhile
      curl_multi_remove_handle(multi_, easy);
      running_.erase(found);
      return;
    case Kind::Resume:
      // May hand the held-back bytes over at once, inside the call.
      if (found != running_.end()) curl_easy_pause(easy, CURLPAUSE_CONT);
      return;
  }
}

void WebNetworkThread::ReadMessages() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message dies with the handle's removal: read it first.
    CURL* easy = message->easy_handle;
    CURLcode result = message->data.result;
    auto found = running_.find(easy);
    if (found == running_.end()) continue;
    found->second->Done(result);
    curl_multi_remove_handle(multi_, easy);
    running_.erase(found);
  }
}

}  // namespace engine
