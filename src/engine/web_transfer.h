#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/web_body_sink.h"
#include "engine/web_certificate.h"
#include "engine/web_response.h"
#include "engine/web_state.h"

namespace engine {

class WebChannel;
struct WebArrival;

// The largest response body a transfer keeps in memory unless its owner sets another cap.
inline constexpr std::size_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;
// The body bytes held for one transfer between the network and its reader, unless its owner sets
// another bound: past it the transfer pauses until the reader makes room.
inline constexpr std::size_t kDefaultBufferBytes = 8 * 1024 * 1024;

// What a transfer asks for. Set before Start.
struct WebTransferOptions {
  std::string method = "GET";
  std::string body;                  // sent by POST
  std::vector<std::string> headers;  // "Name: value"
  double timeoutSeconds = 0;         // whole request, on the engine's real-time clock; 0: none
  double connectTimeoutSeconds = 0;  // connection set-up, measured by libcurl; 0: its default
  double stallTimeoutSeconds = 0;    // longest time without body data, on the real-time clock; 0: none
  std::size_t maxBodyBytes = kDefaultMaxBodyBytes;  // a body kept in memory fails past this size
  bool keepAlive = true;                            // leave the connection open for the next request
  std::size_t fragmentSize = 0;                     // > 0: the body is handed over in fragments of this size
  std::size_t bufferBytes = kDefaultBufferBytes;    // body bytes held before the transfer pauses
  // Asked on the network thread, during the handshake.
  std::shared_ptr<CertificateHandler> certificateHandler;
  // Takes a streamed body on the network thread instead of handing it over in fragments.
  std::shared_ptr<WebBodySink> bodySink;
};

// The failure of a transfer that ended in Error: libcurl's detailed text and its error code.
struct WebTransferError {
  std::string message;
  std::string detail;
};

// One HTTP transfer on the shared client, behind WebRequest and WebStreamRequest. Its network side
// (WebChannel) runs on the client's network thread; this side lives on the main thread, and the
// client keeps it alive while it runs, so the request object in front of it may go away inside a
// callback. Callbacks run from WebClient::Pump on the main thread: onProgress when more bytes
// arrived, onUpdate when fragments are ready while the body streams in (again for every further
// batch of at most kMaxWaitingFragments that its reader took), and once more when the transfer
// ends. A callback that throws is logged and the transfer goes on as if it had returned.
class WebTransfer : public std::enable_shared_from_this<WebTransfer> {
 public:
  // Fragments handed to the reader at once; while that many wait unread, no more are handed over.
  static constexpr std::size_t kMaxWaitingFragments = 8;

  // Throws std::invalid_argument when `url` is not an absolute http or https address.
  explicit WebTransfer(const std::string& url);
  ~WebTransfer();
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;

  WebTransferOptions& options() { return options_; }
  const std::string& url() const { return url_; }  // canonical text

  void Start();
  // Ends a running transfer as Aborted; the end is reported on the next pump, never inside the call.
  void Abort();
  // Forgets the callbacks and stops without a report (the request object is going away).
  void Detach();

  WebRequestState state() const { return state_; }
  bool ended() const { return IsEnded(state_); }
  const WebResponse& response() const { return response_; }
  const std::optional<WebTransferError>& error() const { return error_; }
  std::int64_t received() const { return received_; }
  const std::string& body() const { return body_; }  // the whole body, when not streaming
  // The complete fragments handed over and not yet taken; at the end also the last, shorter one.
  std::vector<std::string> TakeFragments();
  bool streamingFinished() const { return streamingFinished_; }
  // Body bytes that arrived and that the reader has not taken yet, on either thread.
  std::size_t bufferedBytes() const;
  // The most that bufferedBytes() can reach: the bound, and one receive buffer that arrived at it.
  std::size_t maxBufferedBytes() const;

  std::function<void()> onProgress;
  std::function<void()> onUpdate;

  // Used by the client.
  const std::shared_ptr<WebChannel>& channel() const { return channel_; }
  // Takes what arrived, checks the time-outs against `now` and runs the callbacks that are due.
  void Service(double now);
  bool reported() const { return reported_; }

 private:
  std::size_t window() const;
  void Absorb(WebArrival arrival);
  void KeepBody(const std::vector<std::string>& pieces);
  void Release(std::size_t bytes);
  void OnDone(int curlCode, std::string errorText, bool bodyTooLarge);
  void CheckTimeOuts(double now);
  void Deliver();
  void Hand(std::size_t count);
  void End(WebRequestState state, bool byNetwork = false);
  static void Call(const std::function<void()>& callback);

  std::string url_;
  WebTransferOptions options_;
  std::shared_ptr<WebChannel> channel_;  // made by Start
  std::uint64_t seenChanges_ = 0;
  WebRequestState state_ = WebRequestState::Initial;
  WebResponse response_;
  std::optional<WebTransferError> error_;
  std::string body_;
  std::deque<std::string> arrived_;    // fragments taken from the channel, not handed over yet
  std::deque<std::string> fragments_;  // handed over, not taken by the reader yet
  bool streamingFinished_ = false;
  bool detached_ = false;
  bool reported_ = false;
  std::int64_t received_ = 0;
  std::int64_t reportedReceived_ = 0;
  double startedAt_ = 0;
  std::int64_t lastDataReceived_ = 0;
  double lastDataAt_ = 0;
};

}  // namespace engine
