#pragma once

#include <ranges>

namespace Runtime {

// Emptiness of a collection that may be absent: a sized one by its count, any other sequence by
// whether it yields a first element (taking at most that one).
class CollectioncExtensionMethods {
 public:
  template <std::ranges::range C>
  static bool IsNullOrEmpty(C* collection) {
    if (!collection) return true;
    if constexpr (std::ranges::sized_range<C>) {
      return std::ranges::ssize(*collection) <= 0;
    } else {
      return std::ranges::begin(*collection) == std::ranges::end(*collection);
    }
  }
};

}  // namespace Runtime
