#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Runtime {

// A three-part resource or app version, "major.sub.patch", ordered part by part numerically
// (1.10.0 is above 1.9.9).
class VersionNumber {
 public:
  VersionNumber() = default;
  explicit VersionNumber(std::string_view text) { Init(text); }

  // Takes the three dot-separated decimal parts. A text with another number of parts, or with a
  // part that is not a 32-bit decimal integer, leaves all three values as they were.
  void Init(std::string_view text);

  // Ordering and == compare values; Equals and GetHashCode are about the object itself, so two
  // numbers holding 1.2.3 are == but not Equals.
  friend std::strong_ordering operator<=>(const VersionNumber&, const VersionNumber&) = default;
  friend bool operator==(const VersionNumber&, const VersionNumber&) = default;
  bool Equals(const VersionNumber& other) const { return this == &other; }
  std::size_t GetHashCode() const;

  std::string ToString() const;

  // The increments wrap like 32-bit arithmetic; the decrements stop at 0.
  void IncreamPatchNumber();
  void IncreamSubNumber();
  void IncreamMarjorNumber();
  void DecreamPatchNumber();
  void DecreamSubNumber();
  void DecreamMarjorNumber();

  std::int32_t marjor = 0;
  std::int32_t sub = 0;
  std::int32_t patch = 0;
};

}  // namespace Runtime
