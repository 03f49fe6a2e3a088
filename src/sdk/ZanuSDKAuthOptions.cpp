/*
 * Spells each sign-in type as the text used to look up its SDK module, so changing a string
 * changes which module is requested.
 */
#include "sdk/ZanuSDKAuthOptions.h"

namespace ZanuSDK {

std::string ZanuSDKAuthOptions::AuthTypeName(ZanuSDKAuthType type) {
  switch (type) {
    case ZanuSDKAuthTypeGoogle:
      return "ZanuSDKAuthTypeGoogle";
    case ZanuSDKAuthTypeFacebook:
      return "ZanuSDKAuthTypeFacebook";
    case ZanuSDKAuthTypeAppAuth:
      return "ZanuSDKAuthTypeAppAuth";
    default:
      return "ZanuSDKAuthTypeUnknown";
  }
}

}  // namespace ZanuSDK
