#pragma once

#include <stdexcept>

namespace Runtime {

// The failures of the script readers, by the kind their callers tell apart. Each message is the
// whole story; none of them is caught by the readers.

// A signed script whose signature does not hold, or that is too short to carry one.
class InvalidProgramError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text that is not Base64.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A cipher that cannot be set up (a key or IV of the wrong size, no key in the build settings), or
// a ciphertext that does not decrypt (empty, not whole blocks, bad padding).
class CryptographicError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Runtime
