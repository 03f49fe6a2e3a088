#include "engine/web_transfer.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/web_channel.h"
#include "engine/web_client.h"
#include "engine/web_url.h"

namespace engine {

WebTransfer::WebTransfer(const std::string& url) : url_(CanonicalUrl(url)) {
  if (!StartsWithNoCase(url_, "http://") && !StartsWithNoCase(url_, "https://"))
    throw std::invalid_argument("Invalid URI: not an http or https address: " + url);
}

WebTransfer::~WebTransfer() = default;

std::size_t WebTransfer::window() const {
  // A fragment must fit, or none would ever be complete.
  return std::max(options_.bufferBytes, options_.fragmentSize);
}

std::size_t WebTransfer::bufferedBytes() const { return channel_ ? channel_->held() : 0; }
std::size_t WebTransfer::maxBufferedBytes() const { return window() + kWebReceiveBuffer; }

std::vector<std::string> WebTransfer::TakeFragments() {
  std::vector<std::string> out(std::make_move_iterator(fragments_.begin()),
                               std::make_move_iterator(fragments_.end()));
  fragments_.clear();
  std::size_t bytes = 0;
  for (const auto& fragment : out) bytes += fragment.size();
  if (channel_) Release(bytes);
  return out;
}

void WebTransfer::Start() {
  if (state_ != WebRequestState::Initial) return;
  channel_ = std::make_shared<WebChannel>(url_, options_, window());
  state_ = WebRequestState::Queued;
  startedAt_ = Engine::Get().time().realtimeSinceStartup();
  lastDataAt_ = startedAt_;
  WebClient::Get().Add(shared_from_this());
}

void WebTransfer::Abort() {
  if (state_ == WebRequestState::Initial || ended()) return;
  End(WebRequestState::Aborted);
  error_ = WebTransferError{"Request aborted", "aborted by its owner"};
}

void WebTransfer::Detach() {
  onProgress = nullptr;
  onUpdate = nullptr;
  detached_ = true;
  if (state_ != WebRequestState::Initial && !ended()) End(WebRequestState::Aborted);
  reported_ = true;
}

void WebTransfer::End(WebRequestState state, bool byNetwork) {
  // The network thread may be writing into the channel right now: it stops, then lets it go.
  if (!byNetwork) channel_->Cancel();
  WebClient::Get().Ended(channel_, !byNetwork);
  state_ = state;
  // The end hands over whatever is left, complete fragments and, after a whole body, the last piece.
  std::move(arrived_.begin(), arrived_.end(), std::back_inserter(fragments_));
  arrived_.clear();
  if (state == WebRequestState::Finished) streamingFinished_ = true;
}

void WebTransfer::Absorb(WebArrival arrival) {
  if (arrival.response) response_ = std::move(*arrival.response);
  if (arrival.responding && state_ == WebRequestState::Queued) state_ = WebRequestState::Processing;
  received_ = arrival.received;
  if (options_.fragmentSize == 0) {
    KeepBody(arrival.fragments);
  } else {
    std::move(arrival.fragments.begin(), arrival.fragments.end(), std::back_inserter(arrived_));
    if (!arrival.rest.empty() && arrival.done == CURLE_OK) arrived_.push_back(std::move(arrival.rest));
  }
  if (arrival.done) OnDone(*arrival.done, std::move(arrival.errorText), arrival.bodyTooLarge);
}

// A kept body is the result, not a buffer: it leaves the bound as it arrives.
void WebTransfer::KeepBody(const std::vector<std::string>& pieces) {
  std::size_t bytes = 0;
  for (const auto& piece : pieces) {
    body_ += piece;
    bytes += piece.size();
  }
  Release(bytes);
}

void WebTransfer::Release(std::size_t bytes) {
  if (bytes > 0 && channel_->Release(bytes) && !ended()) WebClient::Get().Resume(channel_);
}

void WebTransfer::OnDone(int curlCode, std::string errorText, bool bodyTooLarge) {
  auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_OK) return End(WebRequestState::Finished, true);
  if (bodyTooLarge) {
    error_ = WebTransferError{fmt::format("response body exceeds {0} bytes", options_.maxBodyBytes),
                              "the body was refused at its size cap"};
    return End(WebRequestState::Error, true);
  }
  std::string message = !errorText.empty() ? errorText : curl_easy_strerror(code);
  error_ = WebTransferError{message, "curl error " + std::to_string(code) + ": " + curl_easy_strerror(code)};
  // The total time-out is the shell's own, so libcurl's time-out can only be the connect one.
  End(code == CURLE_OPERATION_TIMEDOUT ? WebRequestState::ConnectionTimedOut : WebRequestState::Error, true);
}

void WebTransfer::Call(const std::function<void()>& callback) {
  if (!callback) return;
  auto copy = callback;  // the owner may drop the request, and with it `callback`, inside the call
  // A failing callback must not cut the pump short: the other transfers are served all the same.
  Guarded("web request callback", copy);
}

void WebTransfer::CheckTimeOuts(double now) {
  if (received_ != lastDataReceived_) {
    lastDataReceived_ = received_;
    lastDataAt_ = now;
  }
  if (ended()) return;
  if (options_.timeoutSeconds > 0 && now - startedAt_ >= options_.timeoutSeconds) {
    End(WebRequestState::TimedOut);
    error_ = WebTransferError{"Request timeout", "no complete response within the time-out"};
  } else if (options_.stallTimeoutSeconds > 0 && now - lastDataAt_ >= options_.stallTimeoutSeconds) {
    End(WebRequestState::TimedOut);
    error_ = WebTransferError{fmt::format("no data received for {0:g} seconds", options_.stallTimeoutSeconds),
                              "the response stalled"};
  }
}

void WebTransfer::Service(double now) {
  if (reported_) return;
  if (!ended() && channel_->Changed(seenChanges_)) Absorb(channel_->Take());
  CheckTimeOuts(now);
  auto self = shared_from_this();
  if (received_ != reportedReceived_) {
    reportedReceived_ = received_;
    Call(onProgress);
    if (detached_) return;
  }
  if (ended()) {
    reported_ = true;
    Call(onUpdate);
    onProgress = nullptr;
    onUpdate = nullptr;
    return;
  }
  Deliver();
}

// Hands over everything that arrived, a batch at a time, for as long as the reader takes it; a
// reader that leaves its fragments where they are keeps the rest waiting, and the transfer pauses
// at its bound.
void WebTransfer::Deliver() {
  bool called = false;
  while (!arrived_.empty() && fragments_.size() < kMaxWaitingFragments) {
    Hand(kMaxWaitingFragments - fragments_.size());
    Call(onUpdate);
    called = true;
    if (detached_ || ended()) return;
  }
  if (!called && !fragments_.empty()) Call(onUpdate);
}

void WebTransfer::Hand(std::size_t count) {
  auto end = arrived_.begin() + static_cast<std::ptrdiff_t>(std::min(count, arrived_.size()));
  std::move(arrived_.begin(), end, std::back_inserter(fragments_));
  arrived_.erase(arrived_.begin(), end);
}

}  // namespace engine
