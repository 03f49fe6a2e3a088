#pragma once

#include <memory>

#include "boot/BootOutcome.h"

namespace engine {
class JavaClass;
}

namespace app {

// How the headless runtime answers the update dialog.
enum class UpdateAnswer { Now, Later, Close };

// Answers the upgrade scene's dialogs as a user would: the update dialog with the chosen button,
// the retry window with "retry" a given number of times, and the host layer's native dialog
// (the forced store update) at once. Ticked once per frame.
class UpgradeAutopilot {
 public:
  UpgradeAutopilot(UpdateAnswer onUpdate, int retries);
  ~UpgradeAutopilot();

  void Tick();
  // Whether the boot goes on past `outcome` because a press answers it: a retry window while
  // retries are left. Any other outcome, or a retry window once they are used up, ends the boot.
  bool Answers(const Runtime::BootOutcome& outcome) const;

 private:
  void AnswerUpdateDialogs();
  void AnswerRetryWindows();
  void AnswerNativeDialogs();

  UpdateAnswer onUpdate_;
  int retriesLeft_;
  bool overrideLogged_ = false;  // the override of --on-update is said once
  std::unique_ptr<engine::JavaClass> hostControl_;
};

}  // namespace app
