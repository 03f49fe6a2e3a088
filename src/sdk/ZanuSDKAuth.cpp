/*
 * Picks the sign-in class from the options' type. Creating a Google sign-in, or the first Facebook
 * one, already calls into the SDK module.
 */
#include "sdk/ZanuSDKAuth.h"

#include "sdk/ZanuSDKAUthFaceBook_Android.h"
#include "sdk/ZanuSDKAUthGoogle_Android.h"

namespace ZanuSDK {

std::shared_ptr<IZanuSDKAuth> ZanuSDKAuth::GetAuth(const std::shared_ptr<ZanuSDKAuthOptions>& options) {
  if (!options) return nullptr;
  switch (options->AuthType()) {
    case ZanuSDKAuthOptions::ZanuSDKAuthTypeGoogle:
      return std::make_shared<ZanuSDKAUthGoogle_Android>(options);
    case ZanuSDKAuthOptions::ZanuSDKAuthTypeFacebook:
      return std::make_shared<ZanuSDKAUthFaceBook_Android>(options);
    // Unknown and AppAuth both end here, so ZanuSDKAuthAppleIdOptions gives null.
    default:
      return nullptr;
  }
}

}  // namespace ZanuSDK
