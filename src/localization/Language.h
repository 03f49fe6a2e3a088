#pragma once

#include <cstdint>
#include <string_view>

namespace Runtime {

// The app's languages; the enumerator names are the language codes used everywhere.
enum class Language : std::int32_t { zh_CN = 0, zh_TW = 1, en = 2, th = 3, in_ID = 4 };

constexpr std::string_view ToString(Language language) {
  switch (language) {
    case Language::zh_CN:
      return "zh_CN";
    case Language::zh_TW:
      return "zh_TW";
    case Language::en:
      return "en";
    case Language::th:
      return "th";
    case Language::in_ID:
      return "in_ID";
  }
  return {};
}

}  // namespace Runtime
