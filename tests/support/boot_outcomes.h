#pragma once

#include <ostream>
#include <vector>

#include "boot/BootOutcome.h"

namespace Runtime {

inline void PrintTo(const BootOutcome& outcome, std::ostream* out) {
  static const char* const kinds[] = {"EnteredGame", "StoreUpdate", "RetryWindow", "Quit", "GameFailed"};
  *out << kinds[static_cast<int>(outcome.kind)] << " \"" << outcome.detail << '"';
}

}  // namespace Runtime

namespace testsupport {

// Keeps every outcome the boot reports while it lives.
class BootOutcomeRecord {
 public:
  const std::vector<Runtime::BootOutcome>& outcomes() const { return outcomes_; }

 private:
  std::vector<Runtime::BootOutcome> outcomes_;
  Runtime::BootOutcomeListener listener_{
      [this](const Runtime::BootOutcome& outcome) { outcomes_.push_back(outcome); }};
};

}  // namespace testsupport
