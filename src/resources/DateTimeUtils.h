#pragma once

#include <cstdint>

namespace Runtime {

class DateTimeUtils {
 public:
  // Seconds from 1970-01-01 00:00:00 to the local wall-clock time (so ahead of the UTC count by
  // the time-zone offset), rounded to the nearest integer, halves to even.
  static std::int64_t GetTimeStamp();
  // Milliseconds from 1970-01-01 00:00:00 UTC, rounded to the nearest integer, halves to even.
  static std::int64_t GetTimeStampMS();
};

}  // namespace Runtime
