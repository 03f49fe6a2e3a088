#pragma once

#include "engine/java_object.h"
#include "sdk/IZanuSDKAuth.h"

namespace ZanuSDK {

// A sign-in driven by an SDK sign-in module; the calls take no arguments.
class ZanuSDKModuleAuth : public IZanuSDKAuth {
 public:
  void Login() override { module().Call("Login"); }
  void Logout() override { module().Call("LoginOut"); }
  bool HasPreviousLogin() override { return module().Call<bool>("HasPreLogin"); }
  void RestorePreviousLogin() override {}

 protected:
  virtual const engine::JavaObject& module() const = 0;
};

}  // namespace ZanuSDK
