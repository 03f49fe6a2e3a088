#include "app/upgrade_autopilot.h"

#include <utility>

#include "engine/engine.h"
#include "engine/java_object.h"
#include "engine/log.h"
#include "engine/ui/button_tap.h"
#include "upgrade/UpdateErrorTip.h"
#include "upgrade/UpdateTip.h"

namespace app {
namespace {

bool Tap(engine::Button* button) { return button && engine::TapButton(*button); }

}  // namespace

UpgradeAutopilot::UpgradeAutopilot(UpdateAnswer onUpdate, int retries)
    : onUpdate_(onUpdate), retriesLeft_(retries) {}

UpgradeAutopilot::~UpgradeAutopilot() = default;

void UpgradeAutopilot::Tick() {
  AnswerUpdateDialogs();
  AnswerRetryWindows();
  AnswerNativeDialogs();
}

bool UpgradeAutopilot::Answers(const Runtime::BootOutcome& outcome) const {
  return outcome.kind == Runtime::BootOutcome::Kind::RetryWindow && retriesLeft_ > 0;
}

void UpgradeAutopilot::AnswerUpdateDialogs() {
  for (auto& dialog : engine::Engine::Get().world().FindObjectsOfType<Runtime::UpdateTip>()) {
    auto* chosen = onUpdate_ == UpdateAnswer::Later   ? dialog->btnLater.get()
                   : onUpdate_ == UpdateAnswer::Close ? dialog->btnClose.get()
                                                      : dialog->btnNow.get();
    // A forced update hides everything but "update now"; the run says it did not answer as asked.
    if (Tap(chosen)) continue;
    if (chosen != dialog->btnNow.get() && !std::exchange(overrideLogged_, true))
      engine::Log::Info(std::string("--on-update ") + (onUpdate_ == UpdateAnswer::Later ? "later" : "close") +
                        " overridden: the update is forced, so the dialog is answered with update now");
    Tap(dialog->btnNow.get());
  }
}

void UpgradeAutopilot::AnswerRetryWindows() {
  for (auto& window : engine::Engine::Get().world().FindObjectsOfType<Runtime::UpdateErrorTip>()) {
    if (retriesLeft_ <= 0) return;
    --retriesLeft_;
    Tap(window->btnRetry.get());
  }
}

void UpgradeAutopilot::AnswerNativeDialogs() {
  // Looked up once: the check runs every frame.
  if (!hostControl_) hostControl_ = std::make_unique<engine::JavaClass>("com.cardshell.host.HostControl");
  if (hostControl_->CallStatic<int>("openDialogCount") > 0) hostControl_->CallStatic<bool>("pressDialogOK");
}

}  // namespace app
