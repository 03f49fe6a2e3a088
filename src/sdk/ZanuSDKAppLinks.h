#pragma once

#include <string>

namespace ZanuSDK {

enum ZanuSDKLinkType { ZanuSDKLinkTypeUnknown = -1, ZanuSDKLinkTypeIAP = 0 };

// App-link parameters from the "ZanuSDKLinkTypeIAP" module, fetched on first use.
class ZanuSDKAppLinks {
 public:
  static void ResetAppLinkParams();
  // The module has no separate read call: this resets as well and returns the link text.
  static std::string GetAppLinkParams();
};

}  // namespace ZanuSDK
