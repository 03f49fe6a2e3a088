#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/web_news.h"

namespace engine {

class WebChannel;
class WebNetworkThread;
class WebTransfer;

// The app's HTTP client. The network runs on threads of its own (WebNetworkThread, one per
// transfer running at once, up to four and no more than the cores; an idle one takes the next transfer, the
// one that last served the same server first, so that its kept connection is reused), so transfers move on
// between frames and parallel ones do not share one thread's time; once per frame, at the start of the frame,
// the client hands over what arrived since the last one, and every request callback runs there, on the main
// thread, in the order the requests started. It hooks itself into the current engine's frames on first use
// (and again after the engine is replaced).
//
// Requests are made with WebRequest (plain GET/POST) and WebStreamRequest (streamed downloads);
// this class is only needed for the per-server limit and for waiting on the network.
class WebClient {
 public:
  static WebClient& Get();

  // How many transfers one server (scheme, host and port) gets at once, each on its own connection;
  // further requests to it queue, in order. 0 lifts the limit.
  void SetMaxConnectionsPerServer(int count);
  int maxConnectionsPerServer() const { return maxConnectionsPerServer_; }

  // Hands over what arrived and runs the callbacks that are due. The engine calls it each frame.
  void Pump();
  // Blocks until something arrived for a transfer since the last pump or wait, or `maxSeconds` pass; a
  // runtime that has time to spare before its next frame can wait here instead of sleeping.
  void Wait(double maxSeconds);
  // Running transfers, those whose end is still to be reported included.
  std::size_t active() const { return transfers_.size(); }
  // Closes the connections kept open for reuse, when no request is running (the network threads
  // stop with them; the next request starts one again).
  void CloseIdleConnections();

  // Used by WebTransfer.
  void Add(std::shared_ptr<WebTransfer> transfer);
  // The transfer behind `channel` ended; `cancel`: on the main thread, so its network thread is to
  // drop it.
  void Ended(const std::shared_ptr<WebChannel>& channel, bool cancel);
  void Resume(std::shared_ptr<WebChannel> channel);

  ~WebClient();

 private:
  // Where a started transfer runs: its network thread (none while it queues) and its server.
  struct Placement {
    std::shared_ptr<WebTransfer> transfer;
    std::string server;
    int lane = -1;
  };
  struct Lane {
    std::unique_ptr<WebNetworkThread> thread;
    std::size_t running = 0;
    std::string lastServer;
  };

  WebClient();
  void HookFrames();
  bool HasRoom(const std::string& server) const;
  void Place(Placement& placement);
  int ChooseLane(const std::string& server);
  void StartWaiting();

  int maxConnectionsPerServer_ = 0;
  WebNews news_;             // before the lanes, which raise it
  std::vector<Lane> lanes_;  // started as transfers need them
  std::vector<std::shared_ptr<WebTransfer>> transfers_;
  std::map<const WebChannel*, Placement> placed_;  // started and not ended
  std::deque<const WebChannel*> waiting_;          // over their server's limit, in the order they came
  std::map<std::string, int> serving_;             // transfers running per server
  std::weak_ptr<void> frameHook_;                  // expires when the engine that raised our frames is gone
};

}  // namespace engine
