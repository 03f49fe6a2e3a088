#include "engine/ui/button_tap.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool TapButton(Button& button) {
  if (!IsAlive(&button)) return false;
  bool clicked = false;
  Ref<Button> watched(&button);
  auto token = button.onClick().Add([&clicked] { clicked = true; });
  Engine::Get().eventSystem().Tap(WorldRect(*button.gameObject()).center());
  // A click may destroy the button with its dialog.
  if (Button* still = watched.get()) still->onClick().Remove(token);
  return clicked;
}

}  // namespace engine
