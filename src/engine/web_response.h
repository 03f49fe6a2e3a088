#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What the status line and headers of a response said. Filled as soon as the headers arrive;
// after a redirect it describes the final response.
struct WebResponse {
  long statusCode = 0;              // 0 until a status line arrived
  std::string statusMessage;        // the reason phrase ("Not Found"); may be empty (HTTP/2)
  std::string statusLine;           // "HTTP/1.1 404 Not Found"
  std::int64_t contentLength = -1;  // -1 when the server did not say

  bool IsSuccess() const { return (statusCode >= 200 && statusCode < 300) || statusCode == 304; }
};

}  // namespace engine
