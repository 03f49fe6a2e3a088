#include "sdk/PermissionCallbacks.h"

#include "sdk/ZanuSDKEvent.h"

PermissionCallbacks::PermissionCallbacks() : HostListener("com.example.Permission.PermissionCallbacks") {}

void PermissionCallbacks::onPermissionsGranted(const std::string& str) {
  if (auto callback = ZanuSDK::ZanuSDKEvent::GranterCallback()) callback(str);
}

void PermissionCallbacks::onPermissionsDenied(const std::string& str) {
  if (auto callback = ZanuSDK::ZanuSDKEvent::DeniedCallback()) callback(str);
}

void PermissionCallbacks::Dispatch(const std::string& method, const std::vector<engine::JavaValue>& args) {
  if (method == "onPermissionsGranted") onPermissionsGranted(Arg<std::string>(args, 0));
  if (method == "onPermissionsDenied") onPermissionsDenied(Arg<std::string>(args, 0));
}
