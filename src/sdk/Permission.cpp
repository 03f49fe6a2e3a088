#include "sdk/Permission.h"

#include <memory>

#include "sdk/PermissionCallbacks.h"
#include "sdk/ZanuSDKModule.h"

Permission::Permission() : permissionJava(GetZanuSDKModule("ZanuSDKPermission")) {}

void Permission::GetPermission(const std::string& str) {
  auto callbacks = std::make_shared<PermissionCallbacks>();
  permissionJava.Call("RequestPermission", str, callbacks->javaObject());
}
