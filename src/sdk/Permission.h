#pragma once

#include <string>

#include "engine/java_object.h"

// Asks the maker's SDK for an Android runtime permission; the outcome reaches the registry's
// GranterCallback or DeniedCallback.
class Permission {
 public:
  Permission();

  void GetPermission(const std::string& str);

  engine::JavaObject permissionJava;  // the "ZanuSDKPermission" module
};
