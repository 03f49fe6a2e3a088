#pragma once

#include <cstdint>

namespace engine {

// The date and time a zip entry carries, as zip stores it (no time zone, two-second steps).
struct ZipEntryTime {
  int year = 1980;  // the first year zip can store: the default is its earliest time
  int month = 1;    // 1 to 12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // The UTC time of `seconds` since 1970, held within the years zip can store (1980 to 2107).
  static ZipEntryTime FromUnixSeconds(std::int64_t seconds);

  // Fills minizip's tm_zip (whose month counts from 0).
  template <class TmZip>
  void Fill(TmZip& date) const {
    date.tm_year = static_cast<decltype(date.tm_year)>(year);
    date.tm_mon = static_cast<decltype(date.tm_mon)>(month - 1);
    date.tm_mday = static_cast<decltype(date.tm_mday)>(day);
    date.tm_hour = static_cast<decltype(date.tm_hour)>(hour);
    date.tm_min = static_cast<decltype(date.tm_min)>(minute);
    date.tm_sec = static_cast<decltype(date.tm_sec)>(second);
  }

  friend bool operator==(const ZipEntryTime&, const ZipEntryTime&) = default;
};

// The entry time of archives that must come out the same from the same input (the publishers'
// packs and bundles): SOURCE_DATE_EPOCH when the environment sets it, the reproducible-builds
// convention, else the default time. Throws std::runtime_error for a value that is not a whole
// number of seconds.
ZipEntryTime ReproducibleEntryTime();

}  // namespace engine
