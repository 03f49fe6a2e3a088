#include "engine/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <thread>

#include "engine/engine.h"
#include "engine/web_network_thread.h"
#include "engine/web_transfer.h"
#include "engine/web_url.h"

namespace engine {
namespace {

// Parallel downloads run four at a time: each gets a thread of its own, as far as the cores go.
std::size_t MaxLanes() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4); }

}  // namespace

WebClient& WebClient::Get() {
  static WebClient client;
  client.HookFrames();
  return client;
}

WebClient::WebClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

WebClient::~WebClient() {
  // The threads go first: they let go of every handle before the transfers behind them go.
  lanes_.clear();
  placed_.clear();
  transfers_.clear();
}

void WebClient::CloseIdleConnections() {
  if (!transfers_.empty()) return;
  // The connection caches belong to the multi handles, which go with their threads.
  lanes_.clear();
}

void WebClient::HookFrames() {
  if (!frameHook_.expired()) return;
  // The handler owns the guard; when the engine and its event go, the guard goes with them.
  auto guard = std::make_shared<int>(0);
  frameHook_ = guard;
  Engine::Get().frameStarted().Add([this, guard] { Pump(); });
}

void WebClient::SetMaxConnectionsPerServer(int count) {
  maxConnectionsPerServer_ = std::max(count, 0);
  StartWaiting();
}

bool WebClient::HasRoom(const std::string& server) const {
  auto found = serving_.find(server);
  return maxConnectionsPerServer_ == 0 || found == serving_.end() || found->second < maxConnectionsPerServer_;
}

void WebClient::Add(std::shared_ptr<WebTransfer> transfer) {
  const WebChannel* key = transfer->channel().get();
  Placement& placement = placed_[key];
  placement.transfer = transfer;
  placement.server = ServerOf(transfer->url());
  transfers_.push_back(std::move(transfer));
  // A server's queue keeps its order: while one waits for it, the server has no room.
  if (HasRoom(placement.server))
    Place(placement);
  else
    waiting_.push_back(key);
}

void WebClient::Place(Placement& placement) {
  placement.lane = ChooseLane(placement.server);
  Lane& lane = lanes_[static_cast<std::size_t>(placement.lane)];
  ++lane.running;
  lane.lastServer = placement.server;
  ++serving_[placement.server];
  lane.thread->Add(placement.transfer->channel());
}

// An idle thread that last served the server (its connection may be kept), else any idle one, else
// a new one while there may be more, else the least busy.
int WebClient::ChooseLane(const std::string& server) {
  int best = -1;
  for (std::size_t i = 0; i < lanes_.size(); ++i) {
    const Lane& lane = lanes_[i];
    if (lane.running == 0 && lane.lastServer == server) return static_cast<int>(i);
    if (best < 0 || lane.running < lanes_[static_cast<std::size_t>(best)].running) best = static_cast<int>(i);
  }
  if (best >= 0 && lanes_[static_cast<std::size_t>(best)].running == 0) return best;
  if (lanes_.size() < MaxLanes()) {
    lanes_.emplace_back().thread = std::make_unique<WebNetworkThread>(news_);
    return static_cast<int>(lanes_.size() - 1);
  }
  return best;
}

void WebClient::Ended(const std::shared_ptr<WebChannel>& channel, bool cancel) {
  auto found = placed_.find(channel.get());
  if (found == placed_.end()) return;
  Placement placement = std::move(found->second);
  placed_.erase(found);
  if (placement.lane < 0) {
    std::erase(waiting_, channel.get());
    return;
  }
  Lane& lane = lanes_[static_cast<std::size_t>(placement.lane)];
  // The network thread may be writing into the channel right now: it stops, then lets it go.
  if (cancel) lane.thread->Remove(channel);
  --lane.running;
  if (--serving_[placement.server] == 0) serving_.erase(placement.server);
  StartWaiting();
}

// The queued transfers whose server has room start, in the order they came.
void WebClient::StartWaiting() {
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    Placement& placement = placed_.at(*it);
    if (!HasRoom(placement.server)) {
      ++it;
      continue;
    }
    it = waiting_.erase(it);
    Place(placement);
  }
}

void WebClient::Resume(std::shared_ptr<WebChannel> channel) {
  auto found = placed_.find(channel.get());
  if (found == placed_.end() || found->second.lane < 0) return;
  lanes_[static_cast<std::size_t>(found->second.lane)].thread->Resume(std::move(channel));
}

void WebClient::Pump() {
  if (transfers_.empty()) return;
  // What arrives from here on is news for the next Wait.
  news_.Clear();
  double now = Engine::Get().time().realtimeSinceStartup();
  // Callbacks may start or drop requests: serve the transfers of this moment, kept alive meanwhile.
  auto batch = transfers_;
  for (auto& transfer : batch) transfer->Service(now);
  std::erase_if(transfers_, [](const auto& t) { return t->reported(); });
}

void WebClient::Wait(double maxSeconds) {
  if (transfers_.empty() || lanes_.empty()) return;
  news_.Wait(maxSeconds);
}

}  // namespace engine
