#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// ASCII letters compared without case, as header names are.
bool EqualsNoCase(std::string_view a, std::string_view b);
// Whether `text` starts with `prefix`, ASCII letters compared without case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// What the status line and headers of a response said. Filled as soon as the headers arrive;
// after a redirect it describes the final response.
struct WebResponse {
  long statusCode = 0;              // 0 until a status line arrived
  std::string statusMessage;        // the reason phrase ("Not Found"); may be empty (HTTP/2)
  std::string statusLine;           // "HTTP/1.1 404 Not Found"
  std::int64_t contentLength = -1;  // -1 when the server did not say
  // The header fields as they came ("Content-Type", "text/plain"), in order.
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of the header field `name`, in any case; repeated fields joined by ", ". Nothing
  // when the response has no such field.
  std::optional<std::string> Header(std::string_view name) const;

  bool IsSuccess() const { return (statusCode >= 200 && statusCode < 300) || statusCode == 304; }
};

}  // namespace engine
