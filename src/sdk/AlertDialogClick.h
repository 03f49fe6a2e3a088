#pragma once

#include "sdk/HostListener.h"
#include "sdk/NativeDelegate.h"

// The click listener of a native dialog button: runs its callback when the button is pressed.
class AlertDialogClick : public HostListener {
 public:
  explicit AlertDialogClick(NativeDelegate::AlertDialogOKCallback callback = {});

  // Both arguments are ignored; without a callback the click is ignored too.
  void onClick(const engine::JavaObject& dialog, int which);

  NativeDelegate::AlertDialogOKCallback callback;

 protected:
  void Dispatch(const std::string& method, const std::vector<engine::JavaValue>& args) override;
};
