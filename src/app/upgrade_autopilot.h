#pragma once

#include <memory>
#include <optional>
#include <string>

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
  // The retry window's text once the retries are used up: the boot ends there.
  const std::optional<std::string>& gaveUpAt() const { return gaveUpAt_; }

 private:
  void AnswerUpdateDialogs();
  void AnswerRetryWindows();
  void AnswerNativeDialogs();

  UpdateAnswer onUpdate_;
  int retriesLeft_;
  std::optional<std::string> gaveUpAt_;
  std::unique_ptr<engine::JavaClass> hostControl_;
};

}  // namespace app
