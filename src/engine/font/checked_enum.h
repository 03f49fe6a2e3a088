#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// `value` itself when it is one of the `count` values 0.. of its enumeration; throws
// std::invalid_argument naming `what` otherwise (a template's or a script's integer).
template <class E>
E CheckedEnum(E value, int count, const char* what) {
  const int number = static_cast<int>(value);
  if (number < 0 || number >= count)
    throw std::invalid_argument(std::string("no ") + what + " " + std::to_string(number));
  return value;
}

}  // namespace engine
