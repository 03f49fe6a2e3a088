#pragma once

#include "engine/button.h"
#include "engine/object.h"
#include "ui/SwitchEvent.h"

namespace Runtime {

// An on/off switch made of two buttons: btnOn shows while on and a click on it turns the switch
// off; btnOff the other way round. Creating the switch leaves the buttons as the screen made them.
class UISwitch : public engine::Component {
 public:
  engine::Ref<engine::Button> btnOn;
  engine::Ref<engine::Button> btnOff;
  bool isOn = true;
  bool interactable = true;
  SwitchEvent onSwitchChanged;
  engine::Event<bool>& switchChanged() { return onSwitchChanged; }

  bool IsOn() const { return isOn; }
  // Raises onSwitchChanged, also with the value it already had.
  void setIsOn(bool value);
  bool Interactable() const { return interactable; }
  void setInteractable(bool value);
  // Shows the button of the current state, hides the other; both take `interactable`.
  void ChangeSwitchState();

  // A button set after creation is wired then.
  void setBtnOn(engine::Ref<engine::Button> button) { Rewire(btnOn, onToken_, button, false); }
  void setBtnOff(engine::Ref<engine::Button> button) { Rewire(btnOff, offToken_, button, true); }

  void Awake() override;
  void OnDestroy() override;

 private:
  using Token = engine::Event<>::Token;
  void Rewire(engine::Ref<engine::Button>& slot, Token& token, engine::Ref<engine::Button> button,
              bool turnsOn);
  Token Wire(engine::Button& button, bool turnsOn);
  static void Unwire(const engine::Ref<engine::Button>& button, Token& token);

  bool awoken_ = false;
  Token onToken_ = 0;
  Token offToken_ = 0;
};

}  // namespace Runtime
