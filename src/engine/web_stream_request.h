#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/web_certificate.h"
#include "engine/web_response.h"
#include "engine/web_state.h"
#include "engine/web_transfer.h"

namespace engine {

// A GET whose body is handed over in fragments as it arrives, for downloads to disk. The body is
// never held whole: the network thread reads it into a buffer of a fixed bound (setBufferSize),
// and the transfer pauses while that much waits for its reader, so a slow reader loses nothing.
//
//   auto request = std::make_unique<engine::WebStreamRequest>(url, [](engine::WebStreamRequest& r) {
//     if (r.state() == engine::WebRequestState::Processing) Append(r.GetStreamedFragments());
//     ...
//   });
//   request->setTimeout(30);
//   request->setFragmentSize(256 * 1024);
//   request->AddHeader("Range", "bytes=1000-");
//   request->Send();
//
// The finished callback runs on the main thread (from the frame's network pump) each time new
// complete fragments are ready while the body streams in (state Processing), and once more when the
// request ends (Finished, Error, Aborted, ConnectionTimedOut or TimedOut), with the last fragments.
// A pump hands over everything that arrived since the last one, at most eight fragments per call:
// as long as the callback takes them, it is called again with the next ones.
// The progress callback runs before it whenever more body bytes arrived. The response status is
// known from the first callback on. Abort reports Aborted on the next pump; destroying the request
// stops it without a report, and either may happen inside a callback; a callback that throws is
// logged and the request goes on. The client keeps no response
// cache. Construction throws std::invalid_argument for an address that is not absolute http(s).
class WebStreamRequest {
 public:
  using FinishedCallback = std::function<void(WebStreamRequest&)>;
  using ProgressCallback = std::function<void(WebStreamRequest&, std::int64_t received, std::int64_t length)>;

  WebStreamRequest(const std::string& url, FinishedCallback onFinished);
  ~WebStreamRequest();
  WebStreamRequest(const WebStreamRequest&) = delete;
  WebStreamRequest& operator=(const WebStreamRequest&) = delete;

  // Seconds for the whole request, on the engine's real-time clock; 0 waits forever.
  void setTimeout(double seconds);
  // Seconds to set up the connection (measured by libcurl); 0 keeps libcurl's default.
  void setConnectTimeout(double seconds);
  void setKeepAlive(bool keepAlive);
  void setFragmentSize(std::size_t bytes);
  // The most body bytes held for this request, arrived and not taken (kDefaultBufferBytes unless
  // set; never less than one fragment). Set before Send.
  void setBufferSize(std::size_t bytes);
  // Hands the body of a response that `sink` accepts to it on the network thread, as it arrives,
  // instead of in fragments (a refused one, an error page say, still comes in fragments); the
  // callbacks then see the progress and the end, which comes once the sink is closed. Set before Send.
  void setBodySink(std::shared_ptr<WebBodySink> sink);
  // `length` is the response's Content-Length, -1 when unknown.
  void setOnProgress(ProgressCallback onProgress);
  void AddHeader(const std::string& name, const std::string& value);

  void Send();
  void Abort();

  WebRequestState state() const;
  // The failure of a request that ended in Error; nothing otherwise.
  const std::optional<WebTransferError>& exception() const;
  // The address in canonical text form.
  const std::string& currentUrl() const;
  const WebResponse& response() const;
  // Complete fragments since the last call, in order; once streaming has finished also the rest.
  std::vector<std::string> GetStreamedFragments();
  bool isStreamingFinished() const;
  // Body bytes that arrived and were not taken yet; never more than maxBufferedBytes(): the bound
  // and one receive buffer that reached it.
  std::size_t bufferedBytes() const;
  std::size_t maxBufferedBytes() const;

 private:
  std::shared_ptr<WebTransfer> transfer_;
  FinishedCallback onFinished_;
  ProgressCallback onProgress_;
};

}  // namespace engine
