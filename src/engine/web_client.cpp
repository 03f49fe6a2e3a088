#include "engine/web_client.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/web_network_thread.h"
#include "engine/web_transfer.h"

namespace engine {

WebClient& WebClient::Get() {
  static WebClient client;
  client.HookFrames();
  return client;
}

WebClient::WebClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

WebClient::~WebClient() {
  // The thread goes first: it lets go of every handle before the transfers behind them go.
  network_.reset();
  transfers_.clear();
}

WebNetworkThread& WebClient::Network() {
  if (!network_) network_ = std::make_unique<WebNetworkThread>(maxConnectionsPerServer_);
  return *network_;
}

void WebClient::CloseIdleConnections() {
  if (!transfers_.empty()) return;
  // The connection cache belongs to the multi handle, which goes with its thread.
  network_.reset();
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
  if (network_) network_->SetMaxConnectionsPerServer(maxConnectionsPerServer_);
}

void WebClient::Add(std::shared_ptr<WebTransfer> transfer) {
  Network().Add(transfer->channel());
  transfers_.push_back(std::move(transfer));
}

void WebClient::Remove(std::shared_ptr<WebChannel> channel) {
  if (network_) network_->Remove(std::move(channel));
}

void WebClient::Resume(std::shared_ptr<WebChannel> channel) {
  if (network_) network_->Resume(std::move(channel));
}

void WebClient::Pump() {
  if (transfers_.empty()) return;
  // What arrives from here on is news for the next Wait.
  if (network_) network_->ClearNews();
  double now = Engine::Get().time().realtimeSinceStartup();
  // Callbacks may start or drop requests: serve the transfers of this moment, kept alive meanwhile.
  auto batch = transfers_;
  for (auto& transfer : batch) transfer->Service(now);
  std::erase_if(transfers_, [](const auto& t) { return t->reported(); });
}

void WebClient::Wait(double maxSeconds) {
  if (transfers_.empty() || !network_) return;
  network_->WaitForNews(maxSeconds);
}

}  // namespace engine
