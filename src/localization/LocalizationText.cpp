#include "localization/LocalizationText.h"

#include <memory>

#include "engine/text.h"
#include "localization/LocalizationManager.h"

namespace Runtime {

void LocalizationText::Awake() {
  Translate();
  // The manager outlives every scene, so its handler holds the component weakly.
  std::weak_ptr<Component> self = weak_from_this();
  subscription_ = LocalizationManager::Instance().onSwitchLanguage().Add([self](const std::string&) {
    if (auto component = std::static_pointer_cast<LocalizationText>(self.lock());
        component && engine::IsAlive(component.get()))
      component->Translate();
  });
}

void LocalizationText::OnDestroy() {
  if (subscription_) LocalizationManager::Instance().onSwitchLanguage().Remove(*subscription_);
  subscription_.reset();
}

void LocalizationText::Translate() {
  auto text = gameObject() ? gameObject()->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  if (!originText_) originText_ = text->text();
  text->setText(LocalizationManager::Instance().Get(*originText_));
}

}  // namespace Runtime
