#pragma once

#include <memory>
#include <string>

#include "sdk/ZanuSDKAuthOptions.h"
#include "sdk/ZanuSDKModuleAuth.h"

namespace ZanuSDK {

// Google sign-in: every object sets up its module with a fresh result listener.
class ZanuSDKAUthGoogle_Android : public ZanuSDKModuleAuth {
 public:
  explicit ZanuSDKAUthGoogle_Android(const std::shared_ptr<ZanuSDKAuthOptions>& options);

  engine::JavaObject googleSDK;
  std::shared_ptr<ZanuSDKAuthOptions> options;  // never filled

 protected:
  const engine::JavaObject& module() const override { return googleSDK; }

 private:
  void Init(const std::string& serverClientID);
};

}  // namespace ZanuSDK
