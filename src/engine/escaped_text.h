#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text as a message may quote it, in double quotes: printable ASCII stays, '"' and '\' get a
// backslash, every other byte (control bytes, NUL, bytes beyond ASCII) becomes \xNN. At most `limit`
// bytes of the text are shown; a longer text is cut there and followed by `...` and its length in
// bytes, so a huge input never floods the terminal or the log.
std::string QuotedExcerpt(std::string_view text, std::size_t limit);

}  // namespace engine
