#include "engine/ui/selectable.h"

#include "engine/engine.h"

namespace engine {

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) Engine::Get().eventSystem().SetSelectedGameObject(gameObject());
}

}  // namespace engine
