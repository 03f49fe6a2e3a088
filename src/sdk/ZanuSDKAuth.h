#pragma once

#include <memory>

#include "sdk/IZanuSDKAuth.h"
#include "sdk/ZanuSDKAuthOptions.h"

namespace ZanuSDK {

class ZanuSDKAuth {
 public:
  // A Google or Facebook sign-in by the options' type; none for any other type, or no options.
  static std::shared_ptr<IZanuSDKAuth> GetAuth(const std::shared_ptr<ZanuSDKAuthOptions>& options);
};

}  // namespace ZanuSDK
