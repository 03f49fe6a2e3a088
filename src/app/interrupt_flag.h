#pragma once

#include <csignal>

namespace app {

// While it lives, Ctrl-C (SIGINT) and SIGTERM only set a flag, so a run can stop between frames
// and leave the terminal tidy; the previous handlers are restored when it goes.
class InterruptFlag {
 public:
  InterruptFlag();
  ~InterruptFlag();
  InterruptFlag(const InterruptFlag&) = delete;
  InterruptFlag& operator=(const InterruptFlag&) = delete;

  bool raised() const;

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

}  // namespace app
