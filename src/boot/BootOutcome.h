#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/event.h"

namespace Runtime {

// Where the boot ended, as the flow decides it: the game has started, the store page has been
// opened for a new app, the retry window is shown, or the app quits; after the hand-over, the game
// could not start (its script bundle or entry script failed).
struct BootOutcome {
  enum class Kind { EnteredGame, StoreUpdate, RetryWindow, Quit, GameFailed };
  Kind kind;
  std::string detail;  // the store address, the retry window's text, or why the game failed

  bool operator==(const BootOutcome&) const = default;
};

// Raised at each end of the boot (a retry window again at every failed retry). Whoever drives
// the app listens: the headless runtime prints the outcome that ends its run.
engine::Event<const BootOutcome&>& BootOutcomes();

inline void ReportBootOutcome(const BootOutcome& outcome) { BootOutcomes().Raise(outcome); }

// Listens to the outcomes while it lives.
class BootOutcomeListener {
 public:
  explicit BootOutcomeListener(std::function<void(const BootOutcome&)> handler)
      : token_(BootOutcomes().Add(std::move(handler))) {}
  ~BootOutcomeListener() { BootOutcomes().Remove(token_); }
  BootOutcomeListener(const BootOutcomeListener&) = delete;
  BootOutcomeListener& operator=(const BootOutcomeListener&) = delete;

 private:
  engine::Event<const BootOutcome&>::Token token_;
};

}  // namespace Runtime
