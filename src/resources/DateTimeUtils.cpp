/*
 * Reads the system clock as fractional seconds and rounds only at the end, so no fraction is lost
 * earlier.
 */
#include "resources/DateTimeUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace Runtime {
namespace {

double UtcSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The offset in force at that moment, daylight saving included: at UTC+1 it is 3600, turning
// 1000.4 into 4600.
long LocalOffsetSeconds(double utcSeconds) {
  std::time_t now = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

}  // namespace

std::int64_t DateTimeUtils::GetTimeStamp() {
  double utc = UtcSeconds();
  return static_cast<std::int64_t>(std::nearbyint(utc + static_cast<double>(LocalOffsetSeconds(utc))));
}

std::int64_t DateTimeUtils::GetTimeStampMS() {
  return static_cast<std::int64_t>(std::nearbyint(UtcSeconds() * 1000));
}

}  // namespace Runtime
