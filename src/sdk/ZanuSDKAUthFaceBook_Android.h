#pragma once

#include <memory>

#include "sdk/ZanuSDKAuthOptions.h"
#include "sdk/ZanuSDKModuleAuth.h"

namespace ZanuSDK {

// Facebook sign-in. The module and its result listener are set up by the first object made and
// shared by all later ones.
class ZanuSDKAUthFaceBook_Android : public ZanuSDKModuleAuth {
 public:
  explicit ZanuSDKAUthFaceBook_Android(const std::shared_ptr<ZanuSDKAuthOptions>& options);

  static inline engine::JavaObject facebookSDK;

 protected:
  const engine::JavaObject& module() const override { return facebookSDK; }
};

}  // namespace ZanuSDK
