#pragma once

#include <string>

#include "engine/java_object.h"

// The maker's SDK module of that name: ZanuSDK.getInstance().GetZanuSDK(name). A name the SDK
// does not know gives a null handle, whose first call fails with the bridge's error.
engine::JavaObject GetZanuSDKModule(const std::string& name);
