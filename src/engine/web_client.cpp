#include "engine/web_client.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/web_transfer.h"

namespace engine {

WebClient& WebClient::Get() {
  static WebClient client;
  client.HookFrames();
  return client;
}

WebClient::WebClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  OpenMulti();
}

void WebClient::OpenMulti() {
  multi_ = curl_multi_init();
  // One transfer per connection: the per-server limit then means parallel connections.
  curl_multi_setopt(multi_, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_NOTHING));
  curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(maxConnectionsPerServer_));
}

void WebClient::CloseIdleConnections() {
  if (!transfers_.empty()) return;
  // The connection cache belongs to the multi handle: a fresh one holds none.
  curl_multi_cleanup(multi_);
  OpenMulti();
}

WebClient::~WebClient() {
  for (auto& transfer : transfers_) curl_multi_remove_handle(multi_, transfer->easy());
  transfers_.clear();
  curl_multi_cleanup(multi_);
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
  curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(maxConnectionsPerServer_));
}

void WebClient::Add(std::shared_ptr<WebTransfer> transfer) {
  curl_multi_add_handle(multi_, transfer->easy());
  transfers_.push_back(std::move(transfer));
}

void WebClient::Remove(WebTransfer& transfer) { curl_multi_remove_handle(multi_, transfer.easy()); }

void WebClient::ReadMessages() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = std::find_if(transfers_.begin(), transfers_.end(),
                              [&](const auto& t) { return t->easy() == message->easy_handle; });
    if (found != transfers_.end()) (*found)->OnDone(message->data.result);
  }
}

void WebClient::Pump() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  ReadMessages();
  double now = Engine::Get().time().realtimeSinceStartup();
  // Callbacks may start or drop requests: serve the transfers of this moment, kept alive meanwhile.
  auto batch = transfers_;
  for (auto& transfer : batch) transfer->Service(now);
  std::erase_if(transfers_, [](const auto& t) { return t->reported(); });
}

void WebClient::Wait(double maxSeconds) {
  if (transfers_.empty()) return;
  curl_multi_poll(multi_, nullptr, 0, static_cast<int>(maxSeconds * 1000), nullptr);
}

}  // namespace engine
