#include "engine/zip_entry_time.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
namespace {

// 1980-01-01 00:00:00 and 2107-12-31 23:59:58 UTC, the ends of what a zip entry can carry.
constexpr std::int64_t kFirstSeconds = 315532800;
constexpr std::int64_t kLastSeconds = 4354819198;

}  // namespace

ZipEntryTime ZipEntryTime::FromUnixSeconds(std::int64_t seconds) {
  seconds = seconds < kFirstSeconds ? kFirstSeconds : seconds > kLastSeconds ? kLastSeconds : seconds;
  const auto time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

ZipEntryTime ReproducibleEntryTime() {
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (!value || !*value) return {};
  std::string_view text(value);
  std::int64_t seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::runtime_error("SOURCE_DATE_EPOCH is not a whole number of seconds: \"" + std::string(text) +
                             "\"");
  return ZipEntryTime::FromUnixSeconds(seconds);
}

}  // namespace engine
