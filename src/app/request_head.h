#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Finds where an HTTP request head ends in input that arrives piece by piece, looking at each
// byte once. The head ends as the HTTP library reads it: after a request line that does not end
// in CR LF (refused at once), or else at the first empty CR LF line.
class RequestHeadScanner {
 public:
  // `input` is everything received so far (it only grows between calls); the head's length once
  // it is complete.
  std::optional<std::size_t> Scan(std::string_view input);

 private:
  std::size_t lineStart_ = 0;
  std::size_t scanned_ = 0;
};

// Removes the Range fields from `head` and returns their values as sent, joined by ", " when
// there are several, or nothing when there is none.
std::optional<std::string> TakeRangeFields(std::string& head);

}  // namespace app
