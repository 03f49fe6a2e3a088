/*
 * Adds a click listener that checks its reference to the dialog first, so the action still runs
 * when the dialog is already gone.
 */
#include "upgrade/DialogClick.h"

namespace Runtime {

void AddDismissingClick(engine::Button* button, engine::GameObject* dialog, std::function<void()> action) {
  if (!button) return;
  button->onClick().Add([dialog = engine::Ref<engine::GameObject>(dialog), action = std::move(action)] {
    if (dialog) engine::Destroy(dialog.get());
    if (action) action();
  });
}

}  // namespace Runtime
