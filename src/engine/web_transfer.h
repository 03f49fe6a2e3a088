#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/web_certificate.h"
#include "engine/web_response.h"
#include "engine/web_state.h"

typedef void CURL;
struct curl_slist;

namespace engine {

// The largest response body a transfer keeps in memory unless its owner sets another cap.
inline constexpr std::size_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;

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
  std::shared_ptr<CertificateHandler> certificateHandler;
};

// The failure of a transfer that ended in Error: libcurl's detailed text and its error code.
struct WebTransferError {
  std::string message;
  std::string detail;
};

// One HTTP transfer on the shared client, behind WebRequest and WebStreamRequest. The client keeps
// it alive while it runs, so the request object in front of it may go away inside a callback.
// Callbacks run from WebClient::Pump on the main thread: onProgress when more bytes arrived,
// onUpdate when fragments are ready while the body streams in, and once more when the transfer ends.
// A callback that throws is logged and the transfer goes on as if it had returned.
class WebTransfer : public std::enable_shared_from_this<WebTransfer> {
 public:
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
  // The complete fragments received since the last call; at the end also the last, shorter one.
  std::vector<std::string> TakeFragments();
  bool streamingFinished() const { return streamingFinished_; }

  std::function<void()> onProgress;
  std::function<void()> onUpdate;

  // Used by the client.
  CURL* easy() const { return easy_; }
  void OnDone(int curlCode);
  // Checks the time-out against `now` and runs the callbacks that are due.
  void Service(double now);
  bool reported() const { return reported_; }

 private:
  static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* self);
  static int SetUpTls(CURL* easy, void* sslContext, void* self);
  std::size_t Write(const char* data, std::size_t length);
  void CheckTimeOuts(double now);
  void Header(std::string line);
  void Configure();
  void End(WebRequestState state);
  void Resume();
  static void Call(const std::function<void()>& callback);

  std::string url_;
  WebTransferOptions options_;
  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  char errorBuffer_[256] = {};
  WebRequestState state_ = WebRequestState::Initial;
  WebResponse response_;
  std::optional<WebTransferError> error_;
  std::string body_;
  std::string fragment_;
  std::deque<std::string> fragments_;
  bool streamingFinished_ = false;
  bool paused_ = false;
  bool detached_ = false;
  bool reported_ = false;
  bool bodyTooLarge_ = false;
  std::int64_t received_ = 0;
  std::int64_t reportedReceived_ = 0;
  double startedAt_ = 0;
  std::int64_t lastDataReceived_ = 0;
  double lastDataAt_ = 0;
};

}  // namespace engine
