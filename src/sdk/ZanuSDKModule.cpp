/*
 * Asks the SDK's Java singleton for a module by name; every call repeats the lookup, so callers
 * keep the handle.
 */
#include "sdk/ZanuSDKModule.h"

engine::JavaObject GetZanuSDKModule(const std::string& name) {
  engine::JavaClass sdk("com.example.zanusdk_android.ZanuSDK");
  return sdk.CallStatic<engine::JavaObject>("getInstance").Call<engine::JavaObject>("GetZanuSDK", name);
}
