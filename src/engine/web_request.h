#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/routine.h"
#include "engine/web_certificate.h"
#include "engine/web_response.h"
#include "engine/web_state.h"
#include "engine/web_transfer.h"

namespace engine {

class WebTransfer;

// A plain HTTP request whose whole response body is kept in memory: remote configuration,
// manifests, language packs, reports. Made, sent, and awaited from a routine:
//
//   auto request = engine::WebRequest::Get(url);
//   request.setTimeout(30);
//   co_await request.Send();                 // waits, checking once per frame
//   if (request.result() != engine::WebRequest::Result::Success)
//     Log::Error(request.error() + " code " + std::to_string(request.responseCode()));
//   else Use(request.text());
//
// A POST with a pinned server: WebRequest::Post(url, json, "application/json") and
// setCertificateHandler(...). Without `co_await`, poll isDone() once per frame instead.
// Destroying a request that still runs stops it (a stopped routine takes its request with it).
// The body is capped (kDefaultMaxBodyBytes unless set): a longer one ends the request as a
// connection error "response body exceeds N bytes". Redirects are followed. Construction throws
// std::invalid_argument for an address that is not an absolute http or https address.
class WebRequest {
 public:
  enum class Result {
    InProgress,       // not done yet
    Success,          // a response with a status below 400
    ConnectionError,  // no response: refused, reset, TLS refused, timed out, aborted
    ProtocolError,    // a response with status 400 or above
  };

  static WebRequest Get(const std::string& url);
  static WebRequest Post(const std::string& url, std::string body, const std::string& contentType);

  WebRequest(WebRequest&&) noexcept;
  WebRequest& operator=(WebRequest&&) noexcept;
  ~WebRequest();

  // Seconds for the whole request on the engine's real-time clock; 0 (the default) waits forever.
  void setTimeout(double seconds);
  // Seconds without body data after which the request ends as timed out, with the error text
  // "no data received for N seconds"; 0 (the default) waits forever.
  void setStallTimeout(double seconds);
  // The largest body kept; more ends the request with an error.
  void setMaxBodyBytes(std::size_t bytes);
  void SetRequestHeader(const std::string& name, const std::string& value);
  void setCertificateHandler(std::shared_ptr<CertificateHandler> handler);

  // Starts the request (once) and returns the wait for its end.
  WaitUntil Send();
  void Abort();

  bool isDone() const;
  Result result() const;
  // Empty on success; libcurl's text for a connection error, the status line ("HTTP/1.1 404
  // Not Found") for a protocol error, "Request timeout", "no data received for N seconds",
  // "response body exceeds N bytes" or "Request aborted".
  std::string error() const;
  long responseCode() const;  // 0 when no response arrived
  const std::string& text() const;
  // The status and header fields of the response, as far as they arrived.
  const WebResponse& response() const;
  std::int64_t downloadedBytes() const;
  WebRequestState state() const;
  const std::string& url() const;

 private:
  explicit WebRequest(std::shared_ptr<WebTransfer> transfer);
  std::shared_ptr<WebTransfer> transfer_;
};

}  // namespace engine
