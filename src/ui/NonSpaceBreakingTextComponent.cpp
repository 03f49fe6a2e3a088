#include "ui/NonSpaceBreakingTextComponent.h"

#include <string>

namespace {

constexpr char kSpace = ' ';

}  // namespace

void NonSpaceBreakingTextComponent::Awake() {
  text = gameObject()->GetComponent<engine::Text>();
  if (!text) return;
  // Held weakly: a text may outlive its keeper.
  subscription_ = text->onVerticesDirty().Add([keeper = weak_from_this()] {
    if (auto self = keeper.lock(); self && engine::IsAlive(self.get()))
      static_cast<NonSpaceBreakingTextComponent&>(*self).OnTextVerticesDirty();
  });
}

void NonSpaceBreakingTextComponent::OnDestroy() {
  if (text) text->onVerticesDirty().Remove(subscription_);
}

// Setting the text again marks it dirty once more; by then it has no space, which ends the cycle.
void NonSpaceBreakingTextComponent::OnTextVerticesDirty() {
  if (!text || text->text().find(kSpace) == std::string::npos) return;
  std::string replaced;
  for (char c : text->text()) {
    if (c == kSpace) {
      replaced += no_breaking_space;
    } else {
      replaced += c;
    }
  }
  text->setText(std::move(replaced));
}
