/*
 * The first object fetches the module and registers a listener; later ones return early and ignore
 * their options.
 */
#include "sdk/ZanuSDKAUthFaceBook_Android.h"

#include "sdk/ZanuLogin.h"
#include "sdk/ZanuSDKModule.h"

namespace ZanuSDK {

ZanuSDKAUthFaceBook_Android::ZanuSDKAUthFaceBook_Android(const std::shared_ptr<ZanuSDKAuthOptions>& options) {
  if (facebookSDK) return;
  auto listener = std::make_shared<ZanuLogin>();
  auto module = GetZanuSDKModule(ZanuSDKAuthOptions::AuthTypeName(options->AuthType()));
  module.Call("SetSDKLoginEvent", listener->javaObject());
  // Stored last: if registering throws, the handle stays unset and the next object tries again.
  facebookSDK = module;
}

}  // namespace ZanuSDK
