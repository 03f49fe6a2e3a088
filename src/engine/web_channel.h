#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/web_body_sink.h"
#include "engine/web_certificate.h"
#include "engine/web_response.h"

typedef void CURL;
struct curl_slist;

namespace engine {

struct WebTransferOptions;

// libcurl's receive buffer per transfer: one write never hands over more than this.
inline constexpr std::size_t kWebReceiveBuffer = 256 * 1024;

// What reached a channel since the main thread last looked.
struct WebArrival {
  // Complete fragments of a streamed body, in order; a kept body's new bytes, in pieces.
  std::vector<std::string> fragments;
  std::string rest;                     // a streamed body's last, shorter piece, at the end
  std::int64_t received = 0;            // body bytes accepted so far, `rest` and those still cut included
  bool responding = false;              // a status line arrived
  std::optional<WebResponse> response;  // the response head, when it changed
  std::optional<int> done;              // libcurl's result, once the transfer is over
  bool bodyTooLarge = false;            // the kept body was refused at its size cap
  std::string errorText;                // libcurl's error buffer, once over
};

// The part of a transfer that the network thread works on: the libcurl handle with its callbacks,
// and the bounded buffer through which the body, the response head and the end cross to the main
// thread. The body waits there until its reader lets go of it: once `window` bytes wait, the
// transfer pauses (never drops data) until the main thread makes room. The network thread holds a
// channel for as long as its handle is in the multi handle, so the transfer in front of it may go.
class WebChannel {
 public:
  // Sets the handle up for `url` and `options` (main thread, before the network thread sees it).
  WebChannel(const std::string& url, const WebTransferOptions& options, std::size_t window);
  ~WebChannel();
  WebChannel(const WebChannel&) = delete;
  WebChannel& operator=(const WebChannel&) = delete;

  CURL* easy() const { return easy_; }
  std::size_t window() const { return window_; }

  // Network thread: libcurl ended the transfer with `curlCode`.
  void Done(int curlCode);

  // Main thread: whether anything arrived since the call that gave `seen`, which it moves on;
  // cheap, so that a frame with nothing new never waits for the network thread.
  bool Changed(std::uint64_t& seen) const;
  // Main thread: everything that arrived since the last call.
  WebArrival Take();
  // Main thread: the reader let go of `bytes` of the body. True when the transfer waits paused and
  // now has room: the network thread is to resume it.
  bool Release(std::size_t bytes);
  // Main thread: no more of the body is wanted; the network thread drops the transfer.
  void Cancel();
  // Body bytes that arrived and that the reader has not let go of.
  std::size_t held() const;

 private:
  static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* self);
  static int SetUpTls(CURL* easy, void* sslContext, void* self);
  void Configure(const std::string& url, const WebTransferOptions& options);
  std::size_t Write(const char* data, std::size_t length);
  bool SinkTakesBody();
  std::size_t Sink(const char* data, std::size_t length);
  void CloseSink();
  void Cut(const char* data, std::size_t length);
  void Header(std::string line);

  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  char errorBuffer_[256] = {};
  std::string postBody_;
  std::shared_ptr<CertificateHandler> certificateHandler_;  // asked during the handshake
  const std::size_t fragmentSize_;                          // 0: the body is kept whole
  const std::size_t maxBodyBytes_;
  const std::size_t window_;

  // The network thread's alone: the fragment being filled, and those it completed in one write.
  std::string filling_;
  std::vector<std::string> cut_;

  // Held by every call into the sink, so that a cancellation waits for the write under way.
  std::mutex sinkMutex_;
  std::shared_ptr<WebBodySink> sink_;
  bool sinkClosed_ = false;  // under sinkMutex_
  bool sinkAsked_ = false;   // the network thread's: the current response was offered to the sink
  bool sinkTakes_ = false;   // the network thread's: and it took the body

  mutable std::mutex mutex_;
  std::vector<std::string> ready_;
  std::string last_;
  std::int64_t received_ = 0;
  std::size_t held_ = 0;
  bool paused_ = false;
  bool cancelled_ = false;
  bool bodyTooLarge_ = false;
  bool responding_ = false;
  bool responseChanged_ = false;
  WebResponse response_;
  std::optional<int> done_;
  std::atomic<std::int64_t> sunk_{0};       // body bytes the sink took
  std::atomic<std::uint64_t> changes_{0};  // moved on by every change above, after it
};

}  // namespace engine
