/*
 * Each object fetches the module, gives it a new result listener and then passes it the options'
 * JSON.
 */
#include "sdk/ZanuSDKAUthGoogle_Android.h"

#include "sdk/ZanuLogin.h"
#include "sdk/ZanuSDKModule.h"

namespace ZanuSDK {

ZanuSDKAUthGoogle_Android::ZanuSDKAUthGoogle_Android(const std::shared_ptr<ZanuSDKAuthOptions>& options)
    : googleSDK(GetZanuSDKModule(ZanuSDKAuthOptions::AuthTypeName(options->AuthType()))) {
  Init(options->ToJson());
}

void ZanuSDKAUthGoogle_Android::Init(const std::string& serverClientID) {
  auto listener = std::make_shared<ZanuLogin>();
  // The listener goes in before Init, so a result raised during Init already has a receiver.
  googleSDK.Call("SetSDKLoginEvent", listener->javaObject());
  googleSDK.Call("Init", serverClientID);
}

}  // namespace ZanuSDK
