/*
 * A click on either button runs setIsOn, which stores the state, refreshes both buttons and only
 * then raises the change event, so listeners see the buttons already switched. Awake wires the
 * clicks, and the tokens kept from that let them be removed.
 */
#include "ui/UISwitch.h"

namespace Runtime {

void UISwitch::setIsOn(bool value) {
  isOn = value;
  ChangeSwitchState();
  onSwitchChanged.Raise(value);
}

void UISwitch::setInteractable(bool value) {
  interactable = value;
  ChangeSwitchState();
}

void UISwitch::ChangeSwitchState() {
  if (btnOn) {
    btnOn->gameObject()->SetActive(isOn);
    btnOn->setInteractable(interactable);
  }
  if (btnOff) {
    btnOff->gameObject()->SetActive(!isOn);
    btnOff->setInteractable(interactable);
  }
}

void UISwitch::Awake() {
  awoken_ = true;
  if (btnOn) onToken_ = Wire(*btnOn, false);
  if (btnOff) offToken_ = Wire(*btnOff, true);
}

void UISwitch::OnDestroy() {
  Unwire(btnOn, onToken_);
  Unwire(btnOff, offToken_);
}

void UISwitch::Rewire(engine::Ref<engine::Button>& slot, Token& token, engine::Ref<engine::Button> button,
                      bool turnsOn) {
  // Before Awake nothing is wired, so the button is only stored and Awake wires it later.
  if (awoken_) Unwire(slot, token);
  slot = button;
  if (awoken_ && slot) token = Wire(*slot, turnsOn);
}

UISwitch::Token UISwitch::Wire(engine::Button& button, bool turnsOn) {
  // The listener checks this reference, so a click after the switch is gone does nothing.
  engine::Ref<UISwitch> self(this);
  return button.onClick().Add([self, turnsOn] {
    if (self) self->setIsOn(turnsOn);
  });
}

void UISwitch::Unwire(const engine::Ref<engine::Button>& button, Token& token) {
  if (button && token) button->onClick().Remove(token);
  token = 0;
}

}  // namespace Runtime
