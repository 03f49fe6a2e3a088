#pragma once

#include "sdk/HostListener.h"

// Receives the outcome of a permission request and raises the registry's permission callbacks.
class PermissionCallbacks : public HostListener {
 public:
  PermissionCallbacks();

  void onPermissionsGranted(const std::string& str);
  void onPermissionsDenied(const std::string& str);

 protected:
  void Dispatch(const std::string& method, const std::vector<engine::JavaValue>& args) override;
};
