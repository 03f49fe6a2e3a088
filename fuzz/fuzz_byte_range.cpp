// Range fields as the content server reads them: taken out of the request head, then answered for
// a file of the size the input's first eight bytes give. A part answered lies inside the file.
#include <cstdlib>
#include <cstring>

#include "app/byte_range.h"
#include "app/request_head.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t fileSize = 0;
  if (size >= sizeof fileSize) {
    std::memcpy(&fileSize, data, sizeof fileSize);
    data += sizeof fileSize;
    size -= sizeof fileSize;
  }
  std::string head = fuzz::Text(data, size);
  const auto answer = app::AnswerRange(app::TakeRangeFields(head).value_or(""), fileSize);
  const auto& range = answer.range;
  if (answer.kind == app::RangeAnswer::Kind::Part &&
      (range.length == 0 || range.first >= fileSize || range.length > fileSize - range.first))
    std::abort();
  return 0;
}
