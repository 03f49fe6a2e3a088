#pragma once

#include <memory>
#include <vector>

namespace engine {

class WebChannel;
class WebNetworkThread;
class WebTransfer;

// The app's HTTP client. The network runs on a thread of its own (WebNetworkThread), so transfers
// move on between frames; once per frame, at the start of the frame, the client hands over what
// arrived since the last one, and every request callback runs there, on the main thread. It hooks
// itself into the current engine's frames on first use (and again after the engine is replaced).
//
// Requests are made with WebRequest (plain GET/POST) and WebStreamRequest (streamed downloads);
// this class is only needed for the per-server limit and for waiting on the network.
class WebClient {
 public:
  static WebClient& Get();

  // How many connections one server (host and port) gets at once; further requests to it queue.
  // 0 lifts the limit.
  void SetMaxConnectionsPerServer(int count);
  int maxConnectionsPerServer() const { return maxConnectionsPerServer_; }

  // Hands over what arrived and runs the callbacks that are due. The engine calls it each frame.
  void Pump();
  // Blocks until something arrived for a transfer since the last pump or wait, or `maxSeconds` pass; a
  // runtime that has time to spare before its next frame can wait here instead of sleeping.
  void Wait(double maxSeconds);
  // Running transfers, those whose end is still to be reported included.
  std::size_t active() const { return transfers_.size(); }
  // Closes the connections kept open for reuse, when no request is running (the network thread
  // stops with them; the next request starts it again).
  void CloseIdleConnections();

  // Used by WebTransfer.
  void Add(std::shared_ptr<WebTransfer> transfer);
  void Remove(std::shared_ptr<WebChannel> channel);
  void Resume(std::shared_ptr<WebChannel> channel);

  ~WebClient();

 private:
  WebClient();
  void HookFrames();
  WebNetworkThread& Network();

  int maxConnectionsPerServer_ = 0;
  std::unique_ptr<WebNetworkThread> network_;  // started on the first request
  std::vector<std::shared_ptr<WebTransfer>> transfers_;
  std::weak_ptr<void> frameHook_;  // expires when the engine that raised our frames is gone
};

}  // namespace engine
